#!/usr/bin/python3
"""Writes the golden status-list and .sts files in data/ from the record layout, independently of the C++ code.

Run from this folder: /usr/bin/python3 make_status_goldens.py
"""
import struct

SIZE = 753

# (offset, kind, capacity or None, name): kind "t" text with a length byte, "i" int32 LE, "b" byte.
LAYOUT = [
    (0, "t", 40, "Naam"), (41, "t", 40, "Achternaam"), (82, "t", 9, "FiNummer"),
    (92, "t", 40, "Bestandsnaam"), (133, "t", 128, "MailFile"), (262, "t", 8, "StatusDatum"),
    (271, "t", 4, "StatusTijd"), (276, "b", None, "StatusIndex"), (277, "i", None, "Runnummer"),
    (281, "i", None, "FoutCode"), (285, "t", 255, "Toelichting"), (541, "i", None, "ProgramID"),
    (545, "t", 22, "BelastingNummer"), (568, "t", 4, "AanmaakTijd"), (575, "i", None, "Jaar"),
    (579, "i", None, "Periode"), (583, "i", None, "BelastingMiddel"), (587, "i", None, "SubNummer"),
    (591, "i", None, "VerzendStatus"), (595, "i", None, "KlantAkkoordVia"), (599, "i", None, "BankUploadedOp"),
    (603, "t", 8, "AanmaakDatum"), (612, "t", 22, "PinCode"), (635, "t", 4, "AkkoordTijd"),
    (640, "t", 1, "GebruikPin"), (650, "t", 8, "AkkoordDatum"), (659, "t", 22, "BerichtID"),
    (682, "t", 4, "VerzendTijd"), (687, "t", 1, "VerzendMedium"), (697, "t", 8, "VerzendDatum"),
    (706, "t", 22, "MHIresponse"), (729, "t", 4, "BevestigdTijd"), (744, "t", 8, "BevestigdDatum"),
]
RESERVED = [(573, 2), (642, 8), (689, 8), (734, 10)]


def record(fields, reserved_byte):
    out = bytearray(SIZE)
    for offset, kind, cap, name in LAYOUT:
        value = fields[name]
        if kind == "t":
            data = value.encode("cp1252")
            assert len(data) <= cap, name
            out[offset] = len(data)
            out[offset + 1:offset + 1 + len(data)] = data
        elif kind == "i":
            out[offset:offset + 4] = struct.pack("<i", value)
        else:
            out[offset] = value
    for offset, length in RESERVED:
        for i in range(length):
            out[offset + i] = (reserved_byte + i) & 0xFF
    return bytes(out)


FIRST = {
    "Naam": "Caf\u00e9 De Ru\u00efne B.V.", "Achternaam": "M\u00fcller-\u00c5ngstr\u00f6m", "FiNummer": "123456789",
    "Bestandsnaam": "123456789V-21-01.xbrl", "MailFile": "mail\\verzending 01.eml",
    "StatusDatum": "14122026", "StatusTijd": "1159", "StatusIndex": 3, "Runnummer": 1, "FoutCode": -7,
    "Toelichting": "Geweigerd: co\u00f6rdinatie \u20ac 100", "ProgramID": 206, "BelastingNummer": "123456789B01",
    "AanmaakTijd": "0930", "Jaar": 2021, "Periode": 40, "BelastingMiddel": 4, "SubNummer": 1,
    "VerzendStatus": 120, "KlantAkkoordVia": 2, "BankUploadedOp": 46000, "AanmaakDatum": "13122026",
    "PinCode": "PIN-0042", "AkkoordTijd": "1015", "GebruikPin": "j", "AkkoordDatum": "13122026",
    "BerichtID": "123456789V-21-01", "VerzendTijd": "1100", "VerzendMedium": "n", "VerzendDatum": "14122026",
    "MHIresponse": "OK 200", "BevestigdTijd": "1130", "BevestigdDatum": "14122026",
}
SECOND = dict(FIRST, **{
    "Naam": "Zo\u00eb Smit", "Achternaam": "", "FiNummer": "987654321", "Runnummer": 2, "FoutCode": 0,
    "StatusIndex": 0, "ProgramID": 208, "BelastingMiddel": 3, "Periode": 99, "Jaar": 2022,
    "BerichtID": "987654321B01-22-02", "GebruikPin": "n", "PinCode": "", "VerzendMedium": "e",
    "Toelichting": "", "BankUploadedOp": -1,
})

with open("data/status_two_records.bpi", "wb") as f:
    # Two records and a trailing remainder that a reader leaves alone.
    f.write(record(FIRST, 0xA1) + record(SECOND, 0x11) + bytes(range(1, 101)))


def ini(sections):
    lines = []
    for name, keys in sections:
        lines.append("[%s]" % name)
        lines.extend("%s=%s" % kv for kv in keys)
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


# What the program writes for the first record with partner ID "PARTNER-7".
written = [
    ("BerichtID", FIRST["BerichtID"]), ("Naam", FIRST["Naam"]), ("Achternaam", FIRST["Achternaam"]),
    ("FiNummer", FIRST["FiNummer"]), ("Bestandsnaam", FIRST["Bestandsnaam"]),
    ("AanmaakDatum", FIRST["AanmaakDatum"]), ("AanmaakTijd", FIRST["AanmaakTijd"]),
    ("BelastingNummer", FIRST["BelastingNummer"]), ("GebruikPin", FIRST["GebruikPin"]),
    ("VerzendMedium", FIRST["VerzendMedium"]), ("Jaar", "2021"), ("Periode", "40"), ("ProgramID", "206"),
    ("Runnummer", "1"), ("KlantAkkoordVia", "2"), ("BerichtIDPartner", "PARTNER-7"),
]
with open("data/status_written.sts", "wb") as f:
    f.write(ini([("ZvmStatus", written)]))

# What the module gives back: an enclosed PIN code, a decimal integer, over-long texts and a client's answer.
answer = [
    ("BerichtID", FIRST["BerichtID"]), ("Naam", "Caf\u00e9 " + "x" * 60), ("Achternaam", FIRST["Achternaam"]),
    ("FiNummer", "1234567890"), ("Bestandsnaam", FIRST["Bestandsnaam"]), ("AanmaakDatum", "13122026"),
    ("AanmaakTijd", "0930"), ("Jaar", "2021,0"), ("Periode", "40"), ("BelastingNummer", "123456789B01"),
    ("ProgramID", "206"), ("Runnummer", ""), ("GebruikPin", "j"), ("VerzendMedium", "n"),
    ("KlantAkkoordVia", "2.5"), ("PinCode", "#PIN-0042#"),
]
with open("data/status_answer.sts", "wb") as f:
    f.write(ini([("ZvmStatus", answer),
                 ("AkkoordKlant", [("StatusGezet", "0"), ("KlantAkkoord", "4"),
                                   ("RedenNietAkkoord", "Co\u00f6rdinatie nodig"), ("Datum", "15122026xx")])]))
