/* SQLite extension with the functions the planning programs expect the database
 * to supply.
 *
 * CONV_NULL(x): x, or 0 when x is null (opening balances of the virtual-stock
 * view may be null).
 *
 * UPPER(x): upper case of Latin (ASCII, Latin-1, Latin Extended-A), Greek and Cyrillic
 * letters, as PostgreSQL folds them and as the programs fold a typed pattern
 * (MaiusculasSql); SQLite's own UPPER folds ASCII only, so "ação" would never match a
 * pattern typed "AÇÃO".
 *
 * QOR_DEC(x, n): x brought to n decimals (0 to 9) as the programs write hours and quantities
 * (FormataDec and reading the text back): half away from zero on the digits of the shortest
 * decimal text of x, so 2.675 gives 2.68 although its binary value lies a little below; a
 * negative value, NULL or anything not a number gives 0. The result is a REAL, the rounded
 * number of units of 10^-n divided by 10^n. Set-based statements use it where the rows must be
 * exactly those a program computing value by value would write.
 */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include <math.h>

static void conv_null(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_int(ctx, 0);
    else
        sqlite3_result_value(ctx, argv[0]);
}

/* The value rounds up to m + 1 units exactly when it is at or above the double nearest to the
 * tie point (2m + 1) / (2 * 10^n): that double is x only when the shortest text of x is the tie
 * point itself (ending in 5), and no other decimal lies between x and the tie point. From 2^52
 * units on, x has no digit beyond the n-th decimal and stays as it is. */
static double qor_dec(double x, int n)
{
    double p = 1, m;
    int i;
    if (!(x > 0) || isinf(x))
        return 0;
    for (i = 0; i < n; ++i)
        p *= 10;
    if (x * p >= 4503599627370496.0)
        return x;
    m = floor(x * p);
    while (m > 0 && x < (2 * m - 1) / (2 * p))
        m -= 1;
    while (x >= (2 * m + 1) / (2 * p))
        m += 1;
    return m / p;
}

static void qor_dec_sql(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    int n;
    (void)argc;
    n = sqlite3_value_int(argv[1]);
    if (n < 0 || n > 9) {
        sqlite3_result_error(ctx, "QOR_DEC: casas decimais de 0 a 9", -1);
        return;
    }
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_value_int64(argv[0]);
        sqlite3_result_double(ctx, v > 0 ? (double)v : 0.0);
        return;
    }
    case SQLITE_FLOAT:
    case SQLITE_TEXT:
        sqlite3_result_double(ctx, qor_dec(sqlite3_value_double(argv[0]), n));
        return;
    default:
        sqlite3_result_double(ctx, 0.0);
        return;
    }
}

static unsigned maiuscula(unsigned c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c < 0xE0)
        return c;
    if (c <= 0xFE)
        return c == 0xF7 ? c : c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c : c - 1;
    if (c >= 0x3B1 && c <= 0x3C9)
        return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

static void upper(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *s;
    unsigned char *r;
    int n, i = 0, j = 0;
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    s = sqlite3_value_text(argv[0]);
    n = sqlite3_value_bytes(argv[0]);
    r = sqlite3_malloc(n + 1);
    if (!r) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    while (i < n) {
        unsigned c = s[i];
        int len = 1, k;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < n)
            len = 2;
        else if (c >= 0xE0 && c < 0xF0)
            len = 3; /* no letter folded here lies above U+07FF */
        else if (c >= 0xF0)
            len = 4;
        if (i + len > n)
            len = n - i;
        if (len == 1) {
            r[j++] = (unsigned char)maiuscula(c);
        } else if (len == 2) {
            unsigned u = maiuscula(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
            r[j++] = (unsigned char)(0xC0 | (u >> 6));
            r[j++] = (unsigned char)(0x80 | (u & 0x3F));
        } else {
            for (k = 0; k < len; ++k)
                r[j++] = s[i + k];
        }
        i += len;
    }
    r[j] = 0;
    sqlite3_result_text(ctx, (const char *)r, j, sqlite3_free);
}

#ifdef _WIN32
__declspec(dllexport)
#endif
int sqlite3_qorext_init(sqlite3 *db, char **err, const sqlite3_api_routines *api)
{
    (void)err;
    SQLITE_EXTENSION_INIT2(api);
    int rc = sqlite3_create_function(db, "CONV_NULL", 1,
                                     SQLITE_UTF8 | SQLITE_DETERMINISTIC, 0,
                                     conv_null, 0, 0);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "QOR_DEC", 2,
                                     SQLITE_UTF8 | SQLITE_DETERMINISTIC, 0,
                                     qor_dec_sql, 0, 0);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, 0,
                                     upper, 0, 0);
    return rc;
}
