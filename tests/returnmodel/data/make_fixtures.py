#!/usr/bin/env python3
"""Writes the small return-document fixtures of the tests with an encoder of its own (little-endian tags)."""
import math
import struct


def integer(n):
    if -128 <= n <= 127:
        return bytes([2]) + struct.pack('<b', n)
    if -32768 <= n <= 32767:
        return bytes([3]) + struct.pack('<h', n)
    return bytes([4]) + struct.pack('<i', n)


def text(s):
    b = s.encode('cp1252')
    if any(c >= 128 for c in b):
        u = s.encode('utf-8')
        return bytes([20]) + struct.pack('<i', len(u)) + u
    if len(b) <= 255:
        return bytes([6, len(b)]) + b
    return bytes([12]) + struct.pack('<i', len(b)) + b


def extended(x):
    if x == 0:
        return bytes([5]) + bytes(10)
    sign = 0x8000 if x < 0 else 0
    x = abs(x)
    e = math.floor(math.log2(x))
    mant = int(x * 2 ** (63 - e))
    assert mant >> 63 == 1 and mant * 2.0 ** (e - 63) == x
    return bytes([5]) + mant.to_bytes(8, 'little') + ((e + 16383) | sign).to_bytes(2, 'little')


def header(with_t):
    out = b''
    for s in ['123456782', 'Jansen B.V.', 'T1/42', '', 'EG0123456789ABCDEF0123456789ABCDEF', '2022.0.1', 'DB1']:
        out += text(s)
    out += integer(7) + integer(0)
    for e in [44561.5, 0, 0, 0, 0, 0, 0, 1234, 3600000]:
        out += extended(e)
    if with_t:
        out += text('2022.0.1') + integer(1234) + integer(5678)
    return out


def document(version, head, body):
    return text('VaZad') + integer(version) + head + body


body = integer(4711) + text('~')
open('header_2022001.bin', 'wb').write(document(2022001, header(True), b''))
open('noheader_2003001.bin', 'wb').write(document(2003001, b'', body))
open('header_without_t_2004000.bin', 'wb').write(document(2004000, header(False), body))
