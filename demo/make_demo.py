#!/usr/bin/python3
"""Writes the demo files: the table DEMO.DBF (with python3-dbf), the
box-drawn sample table DEMO.SMP and the parameter file DEMO.PAR.

The files are kept in the repository; run this again only to change them:
    /usr/bin/python3 demo/make_demo.py demo
"""
import datetime
import os
import sys

import dbf

STAFF = [
    ("王小明", "销售部", 3500.00, datetime.date(1970, 3, 1),
     "负责华东地区的销售, 1995年获先进工作者称号, 熟悉 dBASE 和 ZOLK 的使用"),
    ("李平", "财务部", 4200.50, datetime.date(1965, 11, 23), "会计师"),
    ("Zhang Wei", "Research", 5100.00, datetime.date(1972, 7, 19),
     "Joined from Shanghai office in 1994; speaks English and Japanese"),
    ("赵丽", "人事部", 0, None, "新进人员, 工资待定"),
    ("陈建国", "生产车间", 2850.75, datetime.date(1958, 1, 5),
     "车间主任, 负责全厂的生产调度和安全检查工作, 已有三十年工龄"),
    ("刘芳", "销售部", 3300.00, datetime.date(1975, 5, 30), ""),
    ("孙强", "技术科", 4800.00, datetime.date(1968, 9, 12),
     "高级工程师, 主持新产品设计"),
    ("周敏", "财务部", 3900.25, datetime.date(1971, 2, 14), "出纳"),
    ("吴军", "保卫科", 2600.00, datetime.date(1963, 8, 8), "退伍军人"),
    ("郑红", "技术科", 4100.00, datetime.date(1974, 12, 1),
     "计算机室管理员, 负责数据库的维护和报表的打印"),
    ("Wang Fang", "Sales", 3650.00, datetime.date(1976, 4, 2), "Part-time"),
    ("钱进", "生产车间", 2750.00, datetime.date(1980, 6, 18), "学徒工"),
]

# Column widths in bytes: serial number, name, department, salary,
# birthday, remark.
WIDTHS = [4, 10, 10, 10, 8, 24]
HEADINGS = ["序号", "姓名", "部门", "工资", "出生日期", "备注"]
PLACEHOLDERS = ["*0", "*1", "*2", "*3", "*4", "*5"]


def gb_len(text):
    return len(text.encode("gb2312"))


def row(left, fill, between, right, cells=None):
    parts = [left]
    for i, width in enumerate(WIDTHS):
        if cells is None:
            parts.append(fill * (width // 2))
        else:
            text = cells[i]
            pad = width - gb_len(text)
            parts.append(" " * (pad // 2) + text + " " * (pad - pad // 2))
        parts.append(between if i + 1 < len(WIDTHS) else right)
    return "".join(parts)


def field_row():
    parts = ["┃"]
    for i, width in enumerate(WIDTHS):
        parts.append(PLACEHOLDERS[i].ljust(width))
        parts.append("│" if i + 1 < len(WIDTHS) else "┃")
    return "".join(parts)


def sample_table():
    box = row("┏", "━", "┯", "┓")
    width = gb_len(box)
    title = "职工情况一览表"
    end = "-- 完 --"
    bottom_line = "*#" + " " * (width - 2 - 10) + "*^"
    lines = [
        (" " * ((width - gb_len(title)) // 2) + title, "&title"),
        ("", "&title"),
        (box, "&head"),
        (row("┃", " ", "│", "┃", HEADINGS), "&head"),
        (row("┠", "─", "┼", "┨"), "&head &inter"),
        (field_row(), "&field"),
        (row("┗", "━", "┷", "┛"), "&bottom"),
        (bottom_line.ljust(width), "&bottom"),
        (" " * ((width - gb_len(end)) // 2) + end, "&end"),
    ]
    text = "".join(line.ljust(width - (gb_len(line) - len(line))) + tag + "\r\n"
                   for line, tag in lines)
    return text.encode("gb2312") + b"\x1a"


def write_table(path):
    table = dbf.Table(path, "NAME C(10); DEPT C(10); SALARY N(9,2); "
                      "BIRTHDAY D; REMARK C(80)",
                      codepage="cp936", dbf_type="db3")
    table.open(dbf.READ_WRITE)
    for record in STAFF:
        table.append(record)
    table.close()


def main(folder):
    write_table(os.path.join(folder, "DEMO.DBF"))
    with open(os.path.join(folder, "DEMO.SMP"), "wb") as out:
        out.write(sample_table())
    with open(os.path.join(folder, "DEMO.PAR"), "wb") as out:
        out.write(b"DEMO.DBF\r\n/S=DEMO.SMP/O=DEMO.TXT/TP=2/PL=30/PM=0\r\n\x1a")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(__file__))
