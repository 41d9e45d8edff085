#!/usr/bin/python3
"""Writes a table for the tests with python3-dbf: Visual FoxPro by default,
or dBASE III, with its memo file (.fpt, .dbt) when it has memo fields.

usage: write_python_dbf_table.py PATH < DESCRIPTION

DESCRIPTION is JSON: {"fields": "CNT I; PRICE Y; NAME C(4) NULL; NOTE M",
"records": [[10, "1.2345", "abc", "a memo"], ...], "decimals": {"RATE": 3},
"dbf_type": "vfp" or "db3", "codepage": "cp936" or "utf8"}.
Values are given as JSON per field type: I as a number, Y and N as decimal
text, B as the text of a double, T as "YYYY-MM-DDThh:mm:ss[.fff]", C and M
as text, L as true or false; null stores a null in a field declared NULL,
the type's empty value in any other.
"decimals" sets the decimal count of a B field's descriptor, which
python3-dbf always writes as 0 where FoxPro itself writes the count chosen.
"""
import datetime
import decimal
import json
import sys

import dbf


def value_of(kind, nullable, given):
    if given is None:
        return dbf.Null if nullable else None
    if kind == "I":
        return int(given)
    if kind in ("Y", "N"):
        return decimal.Decimal(given)
    if kind == "B":
        return float(given)
    if kind == "T":
        return datetime.datetime.fromisoformat(given)
    return given


def set_decimals(path, decimals):
    with open(path, "r+b") as table:
        at = 32
        while True:
            table.seek(at)
            descriptor = table.read(32)
            if not descriptor or descriptor[0] == 0x0D:
                return
            name = descriptor[:11].split(b"\0")[0].decode("ascii")
            if name in decimals:
                table.seek(at + 17)
                table.write(bytes([decimals[name]]))
            at += 32


def main():
    path = sys.argv[1]
    description = json.load(sys.stdin)
    table = dbf.Table(path, description["fields"],
                      dbf_type=description.get("dbf_type", "vfp"),
                      codepage=description.get("codepage", "cp936"))
    table.open(dbf.READ_WRITE)
    infos = [table.field_info(name) for name in table.field_names]
    kinds = [chr(i.field_type) if isinstance(i.field_type, int)
             else str(i.field_type) for i in infos]
    nullable = ["NULL" in piece.upper().split()
                for piece in description["fields"].split(";")]
    for record in description.get("records", []):
        table.append(tuple(value_of(kind, null, given) for kind, null, given
                           in zip(kinds, nullable, record)))
    table.close()
    set_decimals(path, description.get("decimals", {}))


if __name__ == "__main__":
    main()
