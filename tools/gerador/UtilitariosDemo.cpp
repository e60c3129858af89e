/*
 * Inserts the function grants and connection records that the tables program's queries list. Both
 * sets are fixed in the code, and only their dates move with the reference day: grants are dated
 * ten days before it, connections on the day itself.
 */
#include "tools/gerador/UtilitariosDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

} // namespace

void UtilitariosDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    // Grants in two companies: besides his grants in 01, the restricted user may open the
    // master schedule's movements in 02.
    for (const char* f : {"1", "13", "131"})
        bd.executa(L("INSERT INTO AUTORIZAMATRS (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL) VALUES ('02', ") +
                   SqlTexto(L("RESTRITO"), 15) + L(", ") + SqlTexto(L(f), 8) + L(", ") + SqlTexto(L("Filial Sul"), 30) +
                   L(", ") + SqlTexto(hoje.addDays(-10).toString(u"yyyy-MM-dd"_s)) + L(", ") +
                   SqlTexto(L("DEMO"), 15) + L(")"));

    // The connection registry as the main windows leave it.
    struct Conexao {
        // Points at string literals, so nothing here owns memory; L turns each into a QString when
        // its row is written.
        const char *matricula, *aplicacao, *ip, *hora;
    };
    const Conexao conexoes[] = {
        {"CARLOS", "QORMPS", "10.20.1.31", "08:05:00"},  {"CARLOS", "QORCRP", "10.20.1.31", "09:40:00"},
        {"CARLOS", "QORSLP", "10.20.1.31", "10:15:00"},  {"PAULO", "QORSFC", "10.20.1.47", "07:30:00"},
        {"VISITANTE", "QORTAB", "10.20.1.99", "11:20:00"},
    };
    // The trailing space in the format is needed, as the hour is appended directly to give date,
    // space and time in one text.
    const QString dia = hoje.toString(u"yyyy-MM-dd "_s);
    for (const Conexao& k : conexoes)
        bd.executa(L("INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao, DataAtual) VALUES (") +
                   SqlTexto(L(k.matricula), 15) + L(", ") + SqlTexto(L(k.aplicacao), 15) + L(", ") + SqlTexto(L(k.ip), 15) +
                   L(", ") + SqlTexto(dia + L(k.hora)) + L(")"));
}

} // namespace qor::gerador
