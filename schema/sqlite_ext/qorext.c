/* SQLite extension with the functions the planning programs expect the database
 * to supply.
 *
 * CONV_NULL(x): x, or 0 when x is null (opening balances of the virtual-stock
 * view may be null).
 */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

static void conv_null(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_int(ctx, 0);
    else
        sqlite3_result_value(ctx, argv[0]);
}

#ifdef _WIN32
__declspec(dllexport)
#endif
int sqlite3_qorext_init(sqlite3 *db, char **err, const sqlite3_api_routines *api)
{
    (void)err;
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_function(db, "CONV_NULL", 1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC, 0,
                                   conv_null, 0, 0);
}
