/* SQLite extension with the functions the planning programs expect the database
 * to supply.
 *
 * CONV_NULL(x): x, or 0 when x is null (opening balances of the virtual-stock
 * view may be null).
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
    return rc;
}
