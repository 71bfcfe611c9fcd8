#!/usr/bin/env python3
"""Independent model of the random service's generator, used to pin the sequences in
RandomServiceTest.cpp. Run it and compare its output with the tables there."""
import struct

MBIG = 2147483647
MSEED = 161803398


def wrap32(x):
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x >= (1 << 31) else x


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Gen:
    def __init__(self, seed):
        a = [0] * 56
        subtraction = MBIG if seed == -(1 << 31) else abs(seed)
        mj = wrap32(MSEED - subtraction)
        a[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            a[ii] = mk
            mk = wrap32(mj - mk)
            if mk < 0:
                mk = wrap32(mk + MBIG)
            mj = a[ii]
        for _ in range(4):
            for i in range(1, 56):
                a[i] = wrap32(a[i] - a[1 + (i + 30) % 55])
                if a[i] < 0:
                    a[i] = wrap32(a[i] + MBIG)
        self.a, self.inext, self.inextp = a, 0, 21

    def raw(self):
        self.inext = 1 if self.inext + 1 >= 56 else self.inext + 1
        self.inextp = 1 if self.inextp + 1 >= 56 else self.inextp + 1
        r = wrap32(self.a[self.inext] - self.a[self.inextp])
        if r == MBIG:
            r = MBIG - 1
        if r < 0:
            r = wrap32(r + MBIG)
        self.a[self.inext] = r
        return r

    def sample(self):
        return self.raw() * (1.0 / MBIG)

    def next_max(self, mx):
        return int(self.sample() * mx)  # int() truncates toward zero

    def next_range(self, mn, mx):
        rng = mx - mn
        if rng <= MBIG:
            return int(self.sample() * rng) + mn
        r = self.raw()
        if self.raw() % 2 == 0:
            r = -r
        d = (r + (MBIG - 1)) / (2.0 * MBIG - 1)
        return wrap32(int(d * rng) + mn)

    def float01(self):
        return f32(self.sample())

    def float_range(self, mn, mx):
        s = self.float01()
        return f32(f32(f32(mx - mn) * s) + mn)

    def weighted(self, weights):
        total = f32(sum(w for _, w in weights))
        r = self.float_range(0.0, total)
        run = 0.0
        for k, w in weights:
            run = f32(run + w)
            if run > r:
                return k
        raise ValueError('no element')

    def shuffle(self, items):
        n = len(items)
        while n > 1:
            k = self.next_max(n)
            n -= 1
            items[k], items[n] = items[n], items[k]
        return items


SEEDS = [0, 1, 42, -7, -(1 << 31), 2147483647]

if __name__ == '__main__':
    for seed in SEEDS:
        g = Gen(seed)
        raws = [g.raw() for _ in range(4)]
        g = Gen(seed)
        bounded = [g.next_max(10) for _ in range(4)]
        g = Gen(seed)
        ranged = [g.next_range(-5, 5) for _ in range(4)]
        g = Gen(seed)
        large = [g.next_range(-(1 << 31), MBIG) for _ in range(3)]
        g = Gen(seed)
        floats = [g.float01() for _ in range(3)]
        g = Gen(seed)
        franges = [g.float_range(-2.5, 7.25) for _ in range(3)]
        g = Gen(seed)
        picks = ''.join(g.weighted([('a', 1.0), ('b', 0.0), ('c', 2.5), ('d', 0.5)]) for _ in range(6))
        g = Gen(seed)
        shuffled = g.shuffle(list(range(6)))
        print('    {%d, {%s}, {%s}, {%s}, {%s}, {%s}, {%s}, "%s", {%s}},' % (
            seed if seed != -(1 << 31) else -2147483647 - 1,
            ', '.join(map(str, raws)), ', '.join(map(str, bounded)), ', '.join(map(str, ranged)),
            ', '.join(map(str, large)), ', '.join('%.9gf' % f for f in floats),
            ', '.join('%.9gf' % f for f in franges), picks, ', '.join(map(str, shuffled))))
