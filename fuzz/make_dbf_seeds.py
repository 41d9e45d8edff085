#!/usr/bin/python3
"""Writes the dbf fuzzer's seeds for tables of other writers into
fuzz/corpus/dbf_fuzzer: Visual FoxPro's binary fields and null flags,
stray control bytes, UTF-8 text and a table of 200 fields, all written by
python3-dbf (the fuzzer reads each seed once as it is and once declared
UTF-8); and two of its tables whose headers count more records than they
hold, 70,000 and 4,294,967,295, as a table cut short says.

usage: fuzz/make_dbf_seeds.py
"""
import datetime
import decimal
import os
import struct
import tempfile

import dbf

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      "corpus", "dbf_fuzzer")


def write(name, fields, records, dbf_type, codepage=None, count=None):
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
        with open(path, "rb") as seed, open(os.path.join(CORPUS, name),
                                             "wb") as out:
            bytes_ = bytearray(seed.read())
            if count is not None:
                bytes_[4:8] = struct.pack("<I", count)
            out.write(bytes_)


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
