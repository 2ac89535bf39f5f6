#!/usr/bin/env python3
"""Cross-checks the indented JSON text against Python's json module.

Random values (fixed seed; nested to depth 20; strings with quotes,
backslashes, control characters and characters beyond ASCII; small, big and
tiny numbers) go to the program given as the argument, which prints each
one's text with the default configuration. For every value:
  - json.loads of our text equals the value (numbers compared exactly);
  - where Python writes every number of the value as we do (integers within
    10^19, non-integral numbers from 0.1 to 10^7 with few digits), our bytes
    equal json.dumps(v, indent=4, sort_keys=True, ensure_ascii=False).
"""
import json
import random
import subprocess
import sys
from decimal import Decimal

CHARS = ['a', 'b', 'z', 'K', ' ', '/', '"', '\\', '\x00', '\x01', '\n', '\t', '\x1f', '\x7f',
         'é', '€', '\u2028', '😀', '0', '.']


class Num:
    """A number as coefficient × 10^exponent, and whether Python writes it as we do."""

    def __init__(self, coefficient, exponent, agrees, py):
        self.coefficient, self.exponent, self.agrees, self.py = coefficient, exponent, agrees, py

    def decimal(self):
        return Decimal(self.coefficient).scaleb(self.exponent)


def rand_string(rng):
    return ''.join(rng.choice(CHARS) for _ in range(rng.randrange(0, 12)))


def rand_number(rng):
    kind = rng.randrange(4)
    if kind == 0:  # integers within the range both write as digits
        n = rng.randrange(-10 ** 19, 10 ** 19 + 1)
        return Num(n, 0, True, n)
    if kind == 1:  # non-integral, 0.1 <= |x| < 10^7, up to 12 digits
        while True:
            digits = rng.randrange(1, 13)
            c = rng.randrange(10 ** (digits - 1), 10 ** digits) * rng.choice([1, -1])
            e = rng.randrange(-digits, 8 - digits)
            x = Decimal(c).scaleb(e)
            if x != x.to_integral_value() and Decimal('0.1') <= abs(x) < Decimal(10) ** 7:
                return Num(c, e, True, float(x))
    if kind == 2:  # big and small magnitudes
        c = rng.randrange(-10 ** 25, 10 ** 25)
        e = rng.randrange(-60, 60)
        return Num(c, e, False, None)
    return Num(rng.choice([1, -1, 2, 15]), rng.choice([19, 20, -7, 300, -300]), False, None)


def rand_value(rng, depth):
    k = rng.randrange(7 if depth < 20 else 4)
    if k == 0:
        return None
    if k == 1:
        return rng.choice([True, False])
    if k == 2:
        return rand_number(rng)
    if k == 3:
        return rand_string(rng)
    if k in (4, 5):
        return [rand_value(rng, depth + 1) for _ in range(rng.randrange(0, 4))]
    return {rand_string(rng): rand_value(rng, depth + 1) for _ in range(rng.randrange(0, 4))}


def serialize(v, out):
    if v is None:
        out += b'n'
    elif v is True:
        out += b't'
    elif v is False:
        out += b'f'
    elif isinstance(v, Num):
        out += b'd%d %d;' % (v.coefficient, v.exponent)
    elif isinstance(v, str):
        b = v.encode('utf-8')
        out += b's%d:' % len(b) + b
    elif isinstance(v, list):
        out += b'a%d:' % len(v)
        for x in v:
            serialize(x, out)
    else:
        out += b'o%d:' % len(v)
        for k, x in v.items():
            serialize(k, out)
            serialize(x, out)


def agrees(v):
    if isinstance(v, Num):
        return v.agrees
    if isinstance(v, list):
        return all(agrees(x) for x in v)
    if isinstance(v, dict):
        return all(agrees(x) for x in v.values())
    return True


def python_value(v):
    if isinstance(v, Num):
        return v.py
    if isinstance(v, list):
        return [python_value(x) for x in v]
    if isinstance(v, dict):
        return {k: python_value(x) for k, x in v.items()}
    return v


def same(ours, v):
    if isinstance(v, Num):
        return isinstance(ours, Decimal) and ours == v.decimal()
    if isinstance(v, list):
        return isinstance(ours, list) and len(ours) == len(v) and all(same(a, b) for a, b in zip(ours, v))
    if isinstance(v, dict):
        return isinstance(ours, dict) and ours.keys() == v.keys() and all(same(ours[k], v[k]) for k in v)
    return ours == v and type(ours) == type(v)


def main():
    rng = random.Random(20261218)
    values = [rand_value(rng, 0) for _ in range(2000)]
    data = bytearray(b'%d:' % len(values))
    for v in values:
        serialize(v, data)
    out = subprocess.run([sys.argv[1]], input=bytes(data), stdout=subprocess.PIPE, check=True).stdout
    pos = 0
    compared = 0
    for i, v in enumerate(values):
        nl = out.index(b'\n', pos)
        n = int(out[pos:nl])
        text = out[nl + 1:nl + 1 + n]
        pos = nl + 1 + n
        ours = json.loads(text.decode('utf-8'), parse_float=Decimal, parse_int=Decimal)
        if not same(ours, v):
            sys.exit('value %d: json.loads of our text differs:\n%s' % (i, text.decode('utf-8')))
        if agrees(v):
            expected = json.dumps(python_value(v), indent=4, sort_keys=True, ensure_ascii=False).encode('utf-8')
            if text != expected:
                sys.exit('value %d: bytes differ:\nours:\n%s\npython:\n%s' % (i, text, expected))
            compared += 1
    if pos != len(out) or compared < len(values) // 4:
        sys.exit('unexpected output length or too few byte comparisons (%d)' % compared)
    print('%d values read back, %d compared byte for byte' % (len(values), compared))


main()
