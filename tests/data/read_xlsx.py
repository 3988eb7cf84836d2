#!/usr/bin/env python3
# Prints every sheet of an XLSX workbook as JSON, read by openpyxl: the tests compare it with what
# they wrote. Dates come out as {"date": "yyyy-mm-dd"} so that a date written as text shows.
import datetime
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
out = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows(values_only=True):
        cells = []
        for value in row:
            if isinstance(value, (datetime.datetime, datetime.date)):
                cells.append({"date": value.strftime("%Y-%m-%d")})
            else:
                cells.append("" if value is None else str(value))
        rows.append(cells)
    out.append({"name": sheet.title, "freeze": sheet.freeze_panes, "filter": sheet.auto_filter.ref, "rows": rows})
json.dump(out, sys.stdout, ensure_ascii=False)
