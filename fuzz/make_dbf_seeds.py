#!/usr/bin/python3
"""Writes the dbf fuzzer's seeds for tables of other writers into
fuzz/corpus/dbf_fuzzer: Visual FoxPro's binary fields and null flags,
stray control bytes, UTF-8 text and a table of 200 fields, and tables with
their memo files (dBASE III, Visual FoxPro, dBASE IV), written by
python3-dbf or, for dBASE IV, byte by byte (the fuzzer reads each seed once
as it is and once declared UTF-8; a memo file follows its table behind the
fuzzer's separator); and two of its tables whose headers count more records
than they hold, 70,000 and 4,294,967,295, as a table cut short says.

usage: fuzz/make_dbf_seeds.py
"""
import datetime
import decimal
import glob
import os
import struct
import tempfile

import dbf

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      "corpus", "dbf_fuzzer")


# What the fuzzer finds between a table and its memo file (dbf_fuzzer.cc).
MEMO_SEPARATOR = b"\n--memo file--\n"


def write(name, fields, records, dbf_type, codepage=None, count=None):
    """A python3-dbf table, and its memo file behind it when it has one;
    `count` puts another record count into its header."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "seed.dbf")
        options = {"dbf_type": dbf_type}
        if codepage:
            options["codepage"] = codepage
        table = dbf.Table(path, fields, **options)
        table.open(dbf.READ_WRITE)
        for record in records:
            table.append(record)
        table.close()
        with open(path, "rb") as seed:
            data = bytearray(seed.read())
        if count is not None:
            data[4:8] = struct.pack("<I", count)
        memos = [p for p in glob.glob(os.path.join(scratch, "seed.*"))
                 if not p.endswith(".dbf")]
        for memo in memos:
            with open(memo, "rb") as f:
                data += MEMO_SEPARATOR + f.read()
        with open(os.path.join(CORPUS, name), "wb") as out:
            out.write(data)


def dbase4_seed():
    """A dBASE IV table (0x8B) of two memos in blocks of 1024 bytes: one
    marked with its length, one unmarked and read to its 0x1A."""
    fields = b"NOTE" + b"\0" * 7 + b"M" + b"\0" * 4 + bytes([10, 0])
    fields += b"\0" * 14
    header = struct.pack("<BBBBIHH", 0x8B, 95, 7, 5, 2, 32 + 32 + 1, 11)
    table = header + b"\0" * 20 + fields + b"\x0d"
    table += b" " + b"         1" + b" " + b"         2" + b"\x1a"
    memo = bytearray(1024 * 3)
    memo[0:4] = struct.pack("<I", 3)
    memo[20:22] = struct.pack("<H", 1024)
    text = "第一行\r\n第二行".encode("gb2312") + b"\x8d\nend"
    memo[1024:1032] = b"\xff\xff\x08\x00" + struct.pack("<I", 8 + len(text))
    memo[1032:1032 + len(text)] = text
    memo[2048:2058] = b"unmarked\x1a\x1a"
    with open(os.path.join(CORPUS, "dbase4_memo.dbf"), "wb") as out:
        out.write(table + MEMO_SEPARATOR + bytes(memo))


def main():
    write("foxpro_binary.dbf",
          "CNT I; PRICE Y; RATE B; STAMP T; NAME C(4) NULL",
          [(10, decimal.Decimal("-922337203685477.5807"), 0.1,
            datetime.datetime(2023, 12, 31, 23, 59, 58), "ab"),
           (-2147483647, decimal.Decimal("0.0001"), -1.7976931348623157e308,
            datetime.datetime(1, 1, 1), dbf.Null),
           (7, decimal.Decimal("0"), 5e-324, None, "cd")],
          "vfp", "cp936")
    write("stray_bytes.dbf", "NAME C(8); NOTE C(12)",
          [("a\x00b\x1a", "Rd 1\r\nApt\x07"), ("\x00\x00", "x")], "db3")
    write("utf8_text.dbf", "NAME C(20)",
          [("北京市朝阳区",), ("€镕😀x",)], "db3", "utf8")
    write("dbase3_memo.dbf", "NAME C(6); NOTE M",
          [("北京", "朝阳区\r\n三里屯"), ("", ""), ("x", "长" * 2100)],
          "db3", "cp936")
    write("foxpro_memo.dbf", "NAME C(6); NOTE M; PHOTO P",
          [("上海", "浦东\r\n新区", None), ("y", "z" * 700, None)],
          "vfp", "cp936")
    write("utf8_memo.dbf", "NOTE M", [("不\n是 €😀",)], "db3", "utf8")
    dbase4_seed()
    write("wide_200.dbf",
          "; ".join(f"F{n} C(2)" for n in range(1, 201)),
          [tuple(str(n % 100) for n in range(1, 201))], "db3")
    for name, count in [("count_past_16_bits.dbf", 70000),
                        ("count_at_32_bits.dbf", 0xFFFFFFFF)]:
        write(name, "NAME C(6); PAY N(8,2)",
              [("first", 1.5), ("second", 0), ("last", -2.25)], "db3",
              count=count)


if __name__ == "__main__":
    main()
