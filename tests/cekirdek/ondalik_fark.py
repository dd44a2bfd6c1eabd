# Reference results for the decimal class from Python's decimal module (precision 34,
# half to even): one line per case, "op a b result", results in plain positional form.
import random
import sys
from decimal import Decimal, Context, ROUND_HALF_EVEN, localcontext

random.seed(int(sys.argv[1]) if len(sys.argv) > 1 else 7)
n = int(sys.argv[2]) if len(sys.argv) > 2 else 3000


def operand():
    whole = random.choice([0, 1, 7, 99, 1000, 123456, 10**9, random.randrange(0, 10**12)])
    whole = random.randrange(0, whole + 1)
    places = random.choice([0, 1, 2, 2, 2, 3, 4])
    frac = random.randrange(0, 10**places) if places else 0
    s = str(whole) + ("." + str(frac).zfill(places) if places else "")
    if random.random() < 0.3:
        s = "-" + s
    return s


def plain(d):
    s = format(d, "f")
    if d.is_zero():
        s = s.lstrip("-")
    return s


for _ in range(n):
    a, b = operand(), operand()
    da, db = Decimal(a), Decimal(b)
    with localcontext(Context(prec=34, rounding=ROUND_HALF_EVEN)):
        print("add", a, b, plain(da + db))
        print("sub", a, b, plain(da - db))
        print("mul", a, b, plain(da * db))
        print("q2", a, b, plain((da * db).quantize(Decimal("0.01"), rounding=ROUND_HALF_EVEN)))
        print("cmp", a, b, (da > db) - (da < db))
        if not db.is_zero():
            print("div", a, b, plain(da / db))
    if not db.is_zero():
        with localcontext(Context(prec=28, rounding=ROUND_HALF_EVEN)):
            print("div28", a, b, plain(da / db))
