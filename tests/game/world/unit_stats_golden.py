#!/usr/bin/env python3
"""Golden interface stats and powers of the unit-helper tests (support/UnitHelperRig.h rows).

Every single-precision step is rounded to float32 as the client computes it; power raises the
rate sum in double precision. Run it to print the numbers pinned in UnitHelperStatsTest.cpp.
"""
import math
import struct


def f(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def levelled_growth(u_row, bonus_up, init, inner, b):
    u = f(f(u_row) * bonus_up)
    return f(f(f(u * (inner - 1)) + init) + f(f(f(u * b) / 100) * (inner // 10)))


def step5(factor, up, init, inner):
    return f(f(f(factor * up) * (inner // 5)) + init)


def general(base, rate=0.0, flat=0.0):
    return f(flat + f(base * f(f(rate / 100) + 1)))


# Tank U_T (rarity 1: inner level = level): AD, AD_DEF, HP, AD_DOD, AD_HIT at inner levels.
for inner in (4, 5, 9, 10):
    print(f"I={inner}: AD={levelled_growth(1.5, 2, 10, inner, 0)} AD_DEF={levelled_growth(2, 1, 5, inner, 50)} "
          f"HP={levelled_growth(10, 3, 100, inner, 0)} AD_DOD={step5(2, 0.5, 1, inner)} AD_HIT={step5(3, 1, 2, inner)}")

ad10 = levelled_growth(1.5, 2, 10, 10, 0)
ap10 = levelled_growth(0.5, 1, 4, 10, 0)
hp10 = levelled_growth(10, 3, 100, 10, 0)
def10 = levelled_growth(2, 1, 5, 10, 50)
print("MSPD +50%:", f(2 * f(f(50 / 100) + 1)), "ADLY +50%:", f(1.5 * f(1 / f(f(50 / 100) + 1))),
      "COOL +50%:", f(8 * f(1 / f(f(50 / 100) + 1))))
print("stage AtkRate 2 after flat 10:", f(general(ad10, 0, 10) * 2))
print("HP +20% rate, HPRate 3:", f(general(hp10, 20) * 3))

# Flexible U_S supporter (rarity 3, inner level 6): HP at level 5 -> inner 10, bonus 30 %.
print("U_S HP at level 5:", levelled_growth(9, 1, 90, 10, 30))


def stat_power(ad, ap, hp, ad_def, ad_res, crir, adly_row, adly, cool_row, cool, ap_weight):
    total = 0.0
    terms = [
        (ad, 2.0),
        (f(f(f(ad_def / f(100 + ad_def)) + f(ad_res / 100)) * 100), 1.0),
        (ap, ap_weight),
        (hp, 0.5),
        (crir, 1.0),
        (0.0 if adly == 0 else f(f(f(adly_row / adly) - 1) * 100), 1.0),
        (0.0 if cool == 0 else f(f(f(cool_row / cool) - 1) * 100), 1.0),
    ]
    for v, w in terms:
        total = f(total + f(v * w))
    return total


s = stat_power(ad10, ap10, hp10, def10, 0, f(10 + 5), 1.5, 1.5, 8, 8, f(2 * 0.5))
print("U_T level 10 stat power:", s)
for a, u, r in ((0.0, 0.0, 0.0), (0.2, 0.0, 0.0), (0.2, 0.1, 0.0), (0.2, 0.1, 0.3)):
    base = f(f(f(f(a) + 1) + f(u)) + f(r))
    print(f"  a={a} u={u} r={r}: power={math.floor(math.pow(base, 2.0) * s * 1.5)}")

# Party power past 2^24: HP weight 0.5, final rate 60001, members at levels 10 and 9.
p10, p9 = math.floor(f(370 * 0.5) * 60001.0), math.floor(f(340 * 0.5) * 60001.0)
print("party:", p10, p9, "exact", p10 + p9, "float sum", int(f(f(p10) + f(p9))))
