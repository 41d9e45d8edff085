#!/usr/bin/python3
"""Writes the benchmark's input files into a folder.

    /usr/bin/python3 bench/make_bench_data.py FOLDER [--big N]

The tables are written with python3-dbf, a writer independent of TOVA's
reader.  Everything is a function of the record number alone (no clock, no
random module), so the files, and with them the reports and their SHA-256
digests, are the same on every run and every machine.

Files:
  BENCH.DBF, B6553.DBF, B655.DBF  dBASE III tables of 65,535, 6,553 and 655
                                   records of 130 bytes
  BMEMO.DBF, BMEMO.DBT             the 65,535 records with a memo field NOTE
                                   of 0 to 600 bytes (a third without one)
  BM254.DBF, BM254.DBT             the same with memos of 0 to 254 bytes
  BC254.DBF                        the same texts in a C(254) field NOTE
  GRID.SMP                         box-drawn two-dimensional sample table
  GRIDN.SMP                        the same with NOTE (field 10) in the
                                   remark's column
  CARD.SMP                         record card for the multi-dimensional report
  GRID.PAR, G6553.PAR, G655.PAR    two-dimensional report of each table
  MEMO.PAR, M254.PAR, C254.PAR     two-dimensional report (GRIDN.SMP) of
                                   BMEMO, BM254 and BC254
  CARD.PAR                         record-card report of BENCH.DBF

With --big N, for bench/run-big-bench, also:
  BIG.DBF      a dBASE III table of N records: BENCH.DBF's 65,535 records
               over and over (record n is record (n - 1) mod 65,535 + 1 of
               BENCH.DBF), behind BENCH.DBF's header with the count N
  WIDE.SMP     GRID.SMP with a record-number column of 8 bytes, wide enough
               for record 10,000,000
  BIG.PAR      two-dimensional report of BIG.DBF through WIDE.SMP
  BIGCARD.PAR  record-card report of the first 1,000,000 records of BIG.DBF
  WIDE.PAR     two-dimensional report of BENCH.DBF through WIDE.SMP, the
               65,535-record run that BIG.PAR is compared with
"""
import argparse
import datetime
import os
import struct

import dbf

TABLES = [("BENCH.DBF", 65535), ("B6553.DBF", 6553), ("B655.DBF", 655)]

# 1 (deletion flag) + 16 + 12 + 60 + 12 + 7 + 6 + 8 + 1 + 7 = 130 bytes.
FIELDS = ("NAME C(16); DEPT C(12); REMARK C(60); AMOUNT N(12,2); "
          "RATE N(7,3); QTY N(6,0); DAY D; PAID L; CODE C(7)")

GB_SURNAMES = ["王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴",
               "徐", "孙", "胡", "朱", "高", "林", "何", "郭", "马", "罗"]
GB_GIVEN = ["小明", "平", "丽", "建国", "芳", "强", "敏", "军", "红", "进",
            "伟", "秀英", "志强", "海燕", "文", "桂兰", "德华", "玉", "春生"]
ASCII_NAMES = ["Zhang Wei", "Wang Fang", "Li Na", "Liu Yang", "Chen Jie",
               "Yang Tao", "Zhao Lei", "Huang Min", "Zhou Qiang", "Wu Hua",
               "Sun Li", "Ma Chao", "Zhu Hong", "Hu Bin", "Guo Jing"]
DEPARTMENTS = ["销售部", "财务部", "人事部", "生产车间", "技术科", "保卫科",
               "Research", "Sales", "Accounts", "计算机室", "供应科", "Stores"]
GB_PHRASES = ["负责华东地区的销售", "1995年获先进工作者称号", "熟悉 dBASE 的使用",
              "车间主任", "负责全厂的生产调度", "已有三十年工龄", "高级工程师",
              "主持新产品设计", "出纳", "退伍军人", "负责数据库的维护",
              "报表的打印", "学徒工", "新进人员, 工资待定", "会计师"]
ASCII_PHRASES = ["Joined from Shanghai office in 1994", "speaks English",
                 "and Japanese", "Part-time", "on leave until March",
                 "team leader", "night shift", "see file 17/B",
                 "transferred from Tianjin", "retires next year"]
REMARK_BYTES = 60


def mix(n, salt):
    """A well-spread number from the record number: a few rounds of an
    integer hash, the same on every Python."""
    x = (n * 2654435761 + salt * 40503) & 0xFFFFFFFF
    for _ in range(3):
        x ^= x >> 15
        x = (x * 0x2C1B3C6D) & 0xFFFFFFFF
        x ^= x >> 12
    return x


def gb_len(text):
    return len(text.encode("gb2312"))


def name(n):
    if mix(n, 1) % 4 == 0:
        return ASCII_NAMES[mix(n, 2) % len(ASCII_NAMES)]
    return (GB_SURNAMES[mix(n, 3) % len(GB_SURNAMES)] +
            GB_GIVEN[mix(n, 4) % len(GB_GIVEN)])


def remark(n):
    """Phrases up to the 60 bytes of the field: every third record fills it
    to the last byte, many stop short, some are empty."""
    kind = mix(n, 5) % 6
    if kind == 0:
        return ""
    text = ""
    for k in range(8):
        pool = GB_PHRASES if (mix(n, 10 + k) % 3) else ASCII_PHRASES
        phrase = pool[mix(n, 20 + k) % len(pool)]
        piece = (", " if text else "") + phrase
        if gb_len(text + piece) > REMARK_BYTES:
            break
        text += piece
        if kind == 1 and k == 0:
            break
    if kind in (2, 3):
        # Fill to exactly 60 bytes, so the wrapping meets a double-byte
        # character at every possible offset.
        while gb_len(text) < REMARK_BYTES - 1:
            text += "甲" if mix(n + gb_len(text), 30) % 2 else "x"
        while gb_len(text) < REMARK_BYTES:
            text += "."
    return text


def record(n):
    amount = 0 if mix(n, 40) % 9 == 0 else (mix(n, 41) % 10000000) / 100
    rate = 0 if mix(n, 42) % 7 == 0 else (mix(n, 43) % 100000) / 1000
    quantity = 0 if mix(n, 44) % 5 == 0 else mix(n, 45) % 100000 - 5000
    if mix(n, 46) % 8 == 0:
        day = None
    else:
        day = datetime.date(1950, 1, 1) + datetime.timedelta(
            days=mix(n, 47) % 18000)
    paid = mix(n, 48) % 2 == 0
    code = "K%05d" % (mix(n, 49) % 100000)
    return (name(n), DEPARTMENTS[mix(n, 50) % len(DEPARTMENTS)], remark(n),
            amount, rate, quantity, day, paid, code)


def note(n, limit, line_ends):
    """A memo's text of up to `limit` bytes, a length spread over 0 to
    `limit`, or None (no memo) for a third of the records.  With
    `line_ends` its sentences are on lines of their own (CR LF), as memos
    hold them; without, they run on, as a C field holds them."""
    if mix(n, 70) % 3 == 0:
        return None
    wanted = mix(n, 71) % (limit + 1)
    text = ""
    for k in range(64):
        pool = GB_PHRASES if (mix(n, 80 + k) % 3) else ASCII_PHRASES
        phrase = pool[mix(n, 150 + k) % len(pool)]
        piece = (("\r\n" if line_ends and k % 2 else ", ") if text else "") + phrase
        if gb_len(text + piece) > wanted:
            break
        text += piece
    return text


def fix_header_date(path):
    """The header's date of last change is the writer's today: fix it."""
    with open(path, "r+b") as f:
        f.seek(1)
        f.write(struct.pack("<BBB", 96, 12, 25))


def write_table(path, count, note_field=None, notes=None):
    fields = FIELDS + ("; NOTE " + note_field if note_field else "")
    table = dbf.Table(path, fields, codepage="cp936", dbf_type="db3")
    table.open(dbf.READ_WRITE)
    for n in range(1, count + 1):
        values = record(n)
        if note_field:
            values += (notes(n) or "",)
        table.append(values)
        if mix(n, 60) % 50 == 0:
            dbf.delete(table[-1])
    table.close()
    fix_header_date(path)
    if note_field == "M":
        blank_missing_memos(path, count, notes)


def blank_missing_memos(path, count, notes):
    """python3-dbf gives every memo field a block, an empty one too; a
    record without a memo holds blanks there, as dBASE leaves it."""
    with open(path, "r+b") as f:
        header = f.read(12)
        header_length, record_length = struct.unpack("<HH", header[8:12])
        note_at = record_length - 10  # the last field
        for n in range(1, count + 1):
            if notes(n) is None:
                f.seek(header_length + (n - 1) * record_length + note_at)
                f.write(b" " * 10)


# The two-dimensional sample table: widths of the columns in bytes, each
# the marker and the blanks up to the next border.
GRID_COLUMNS = [("序号", "*0", 6), ("姓名", "*1", 16), ("部门", "*2", 12),
                ("金额", "*4", 12), ("比率", "*5", 8), ("数量", "*6", 6),
                ("日期", "*7", 8), ("", "*8", 2), ("备注", "*3", 30)]


# The same with the note (field 10, a memo or a C field) in the remark's
# column.
NOTE_COLUMNS = GRID_COLUMNS[:-1] + [("备注", "*10", 30)]


def grid_row(left, fill, between, right, cells=None, columns=GRID_COLUMNS):
    parts = [left]
    for i, (_, _, width) in enumerate(columns):
        if cells is None:
            parts.append(fill * (width // 2))
        else:
            text = cells[i]
            pad = width - gb_len(text)
            parts.append(" " * (pad // 2) + text + " " * (pad - pad // 2))
        parts.append(between if i + 1 < len(columns) else right)
    return "".join(parts)


def grid_sample(columns=GRID_COLUMNS):
    def row(*parts, cells=None):
        return grid_row(*parts, cells=cells, columns=columns)

    top = row("┏", "━", "┯", "┓")
    width = gb_len(top)
    field = "┃" + "│".join(marker.ljust(w) for _, marker, w in columns)
    field += "┃"
    title = "职工情况一览表 (Staff list)"
    lines = [
        (" " * ((width - gb_len(title)) // 2) + title, "&title"),
        ("", "&title"),
        (top, "&head"),
        (row("┃", " ", "│", "┃", cells=[c[0] for c in columns]), "&head"),
        (row("┠", "─", "┼", "┨"), "&head &inter"),
        (field, "&field"),
        (row("┗", "━", "┷", "┛"), "&bottom"),
        ("*#" + " " * (width - 2 - 10) + "*^", "&bottom"),
        (" " * ((width - 8) // 2) + "-- 完 --", "&end"),
    ]
    text = "".join(line + " " * (width - gb_len(line)) + tag + "\r\n"
                   for line, tag in lines)
    return text.encode("gb2312") + b"\x1a"


def card_sample():
    """A record card of 20 lines: every field, the remark continued over
    two 30-byte slots, the date and the page label."""
    rule = "+" + "-" * 70 + "+"

    def line(text):
        return "|" + text + " " * (70 - gb_len(text)) + "|"

    lines = [
        "",
        "           职工档案卡片  Staff record card          *^        ",
        rule,
        line(" 记录号 No.   *0        代码 Code  *9       "),
        line(" 姓名 Name    *1              部门 Dept  *2          "),
        rule,
        line(" 金额 Amount  *4            比率 Rate  *5      "),
        line(" 数量 Qty     *6          日期 Date  *7        已付 *8"),
        rule,
        line(" 备注 Remark  *3" + " " * 28 + "|"),
        line("              *3" + " " * 28 + "|"),
        rule,
        line(""),
        line(" 经办人 ________    审核 ________    日期 *#            "),
        line(""),
        rule,
        "",
        "  *1 / *2",
        "",
        "",
    ]
    text = "".join(l + "\r\n" for l in lines)
    return text.encode("gb2312") + b"\x1a"


def parameter_file(table, options):
    return (table + "\r\n" + options + "\r\n").encode("ascii") + b"\x1a"


DATE = "/Y=1996/M=12/D=25"
GRID_OPTIONS = "/S=GRID.SMP/O={}/TP=2/PL=66/TT=0/LM=3/PM=0/YM=1" + DATE
NOTE_OPTIONS = GRID_OPTIONS.replace("GRID.SMP", "GRIDN.SMP")
PARAMETER_FILES = [
    ("GRID.PAR", "BENCH.DBF", GRID_OPTIONS.format("GRID.TXT")),
    ("G6553.PAR", "B6553.DBF", GRID_OPTIONS.format("G6553.TXT")),
    ("G655.PAR", "B655.DBF", GRID_OPTIONS.format("G655.TXT")),
    ("MEMO.PAR", "BMEMO.DBF", NOTE_OPTIONS.format("MEMO.TXT")),
    ("M254.PAR", "BM254.DBF", NOTE_OPTIONS.format("M254.TXT")),
    ("C254.PAR", "BC254.DBF", NOTE_OPTIONS.format("C254.TXT")),
    ("CARD.PAR", "BENCH.DBF",
     "/S=CARD.SMP/O=CARD.TXT/TP=3/ST=1/LM=1/PM=0/YM=1" + DATE),
]


# The big table's grid: the record-number column 8 bytes wide.
WIDE_COLUMNS = [("序号", "*0", 8)] + GRID_COLUMNS[1:]
BIG_PARAMETER_FILES = [
    ("BIG.PAR", "BIG.DBF", GRID_OPTIONS.replace("GRID.SMP", "WIDE.SMP")
     .format("BIG.TXT")),
    ("WIDE.PAR", "BENCH.DBF", GRID_OPTIONS.replace("GRID.SMP", "WIDE.SMP")
     .format("WIDE.TXT")),
    ("BIGCARD.PAR", "BIG.DBF",
     "/S=CARD.SMP/O=BIGCARD.TXT/TP=3/ST=1/E=1000000/LM=1/PM=0/YM=1" + DATE),
]


def write_big_table(folder, count):
    """BENCH.DBF's records over and over behind its header, the count
    patched: python3-dbf wrote every byte but the four of the count."""
    with open(os.path.join(folder, "BENCH.DBF"), "rb") as f:
        bench = f.read()
    header_length, record_length = struct.unpack("<HH", bench[8:12])
    records = struct.unpack("<I", bench[4:8])[0]
    body = bench[header_length:header_length + records * record_length]
    with open(os.path.join(folder, "BIG.DBF"), "wb") as out:
        out.write(bench[:4] + struct.pack("<I", count) +
                  bench[8:header_length])
        for _ in range(count // records):
            out.write(body)
        out.write(body[:count % records * record_length])
        out.write(b"\x1a")


def write_big_files(folder, count):
    write_big_table(folder, count)
    with open(os.path.join(folder, "WIDE.SMP"), "wb") as out:
        out.write(grid_sample(WIDE_COLUMNS))
    for file_name, table, options in BIG_PARAMETER_FILES:
        with open(os.path.join(folder, file_name), "wb") as out:
            out.write(parameter_file(table, options))


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for file_name, count in TABLES:
        write_table(os.path.join(folder, file_name), count)
    # The longest C field holds 254 bytes: the memo and the C field that
    # are timed against each other hold the same texts of at most that.
    write_table(os.path.join(folder, "BMEMO.DBF"), 65535, "M",
                lambda n: note(n, 600, True))
    write_table(os.path.join(folder, "BM254.DBF"), 65535, "M",
                lambda n: note(n, 254, False))
    write_table(os.path.join(folder, "BC254.DBF"), 65535, "C(254)",
                lambda n: note(n, 254, False))
    with open(os.path.join(folder, "GRID.SMP"), "wb") as out:
        out.write(grid_sample())
    with open(os.path.join(folder, "GRIDN.SMP"), "wb") as out:
        out.write(grid_sample(NOTE_COLUMNS))
    with open(os.path.join(folder, "CARD.SMP"), "wb") as out:
        out.write(card_sample())
    for file_name, table, options in PARAMETER_FILES:
        with open(os.path.join(folder, file_name), "wb") as out:
            out.write(parameter_file(table, options))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--big", type=int, metavar="N",
                        help="also the big table of N records and its files")
    args = parser.parse_args()
    main(args.folder)
    if args.big is not None:
        write_big_files(args.folder, args.big)
