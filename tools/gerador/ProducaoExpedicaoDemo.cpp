/*
 * Writes a monthly history of matching production entries and invoices for up to four products in
 * two companies, then changes the MRP events of a single delivery. The history comes from simple
 * arithmetic on month and product position, so the same plant and reference day give the same
 * rows. The second part inserts nothing: it picks a delivery from the events already there and
 * updates them. Both parts share one transaction, confirmed at the end.
 */
#include "tools/gerador/ProducaoExpedicaoDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }
QString T(const QString& v) { return SqlTexto(v); }

void Insere(plat::BancoDados& bd, const char* tabela, const QStringList& colunas, const QStringList& valores)
{
    bd.executa(L("INSERT INTO ") + L(tabela) + L(" (") + colunas.join(L(", ")) + L(") VALUES (") + valores.join(L(", ")) +
               L(")"));
}

} // namespace

void ProducaoExpedicaoDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    plat::Transacao t(bd);
    const QString unidade = SqlTexto(L("UN01"), 8);
    QStringList produtos;
    // The inner joins keep only items that have both a sales family and a matching materials code.
    // Reading stops at four, and the sort makes those four repeatable.
    for (auto rs = bd.consulta(L("SELECT ADFIT_COD_ITEM FROM VNDADFIT, ENGAITCD, GRLACOMC WHERE AITCD_COD_ITEM = ADFIT_COD_ITEM"
                                 " AND ACOMC_COD_COMC = AITCD_COMMC_CODE ORDER BY 1"));
         !rs.eof() && produtos.size() < 4; rs.proximo())
        produtos << rs.texto(0);
    int numero = 0;
    for (int ano = hoje.year() - 1; ano <= hoje.year(); ++ano) {
        // Last year gets all twelve months, the reference year only those up to the reference
        // month.
        const int ultimo = ano == hoje.year() ? hoje.month() : 12;
        for (int mes = 1; mes <= ultimo; ++mes) {
            const QString dia = QDate(ano, mes, 10).toString(u"yyyyMMdd"_s);
            for (int i = 0; i < produtos.size(); ++i) {
                for (const char* empresa : {"01", "02"}) {
                    const bool filial = QLatin1String(empresa) == QLatin1String("02");
                    // The branch gets every other product, alternating by month: positions 0 and 2
                    // in January, 1 and 3 in February.
                    if (filial && (mes + i) % 2 == 0)
                        continue;
                    // Company 01 produces 20 to 35 in steps of 5, the branch a flat 10. Shipping
                    // is 5 less, except in every third month: for position 1 in March, 20 are
                    // produced and 20 - 5 + 30 = 45 shipped.
                    const double produzida = filial ? 10 : 20 + 5 * ((i + mes) % 4);
                    const double expedida = produzida - 5 + (mes % 3 == 0 ? 30 : 0);
                    // One counter runs across years, products and companies, so no number repeats.
                    // The first pass gives order PE00000001 and invoice 9300000001.
                    const QString n = QString::number(++numero).rightJustified(8, QLatin1Char('0'));
                    Insere(bd, "CPRAOPTR",
                           {L("AOPTR_EMPRESA"), L("AOPTR_UNIDADE"), L("AOPTR_NUM_OP"), L("AOPTR_COD_ITEM"), L("AOPTR_DATA"),
                            L("AOPTR_QTD_ESTOQUE")},
                           {T(L(empresa)), unidade, T(L("PE") + n), T(produtos[i]), T(dia), SqlDecimal(produzida, 3)});
                    const QString nota = L("93") + n;
                    Insere(bd, "VNDANFCD",
                           {L("ANFCD_EMPRESA"), L("ANFCD_UNIDADE"), L("ANFCD_TIPO_NOTA"), L("ANFCD_NUM_NOTA"),
                            L("ANFCD_DATA_EMISSAO"), L("ANFCD_FLAG_NOTA")},
                           {T(L(empresa)), unidade, L("'S'"), T(nota), T(dia), L("' '")});
                    Insere(bd, "VNDANFLN",
                           {L("ANFLN_EMPRESA"), L("ANFLN_UNIDADE"), L("ANFLN_TIPO_NOTA"), L("ANFLN_NUM_NOTA"),
                            L("ANFLN_LINHA_NOTA"), L("ANFLN_PRODUTO"), L("ANFLN_APLICACAO"), L("ANFLN_COD_FISCAL"),
                            L("ANFLN_QTD_ENTR"), L("ANFLN_TIPO_LINHA"), L("ANFLN_USA_ROMANEI")},
                           {T(L(empresa)), unidade, L("'S'"), T(nota), L("'001'"), T(produtos[i]), L("'PEDIDO'"),
                            L("'5101'"), SqlDecimal(expedida, 3), L("'P'"), L("'P'")});
                }
            }
        }
    }

    // The open delivery (from today on) whose events reach deepest: its events down to the
    // second level firm, and the last bought component's event 7 above the structure.
    const QString hojeTexto = hoje.toString(u"yyyyMMdd"_s);
    // Each group is one delivery, ranked by its deepest level. Ties go to the earliest date, then
    // product, application and revision, so the row read first is well defined.
    auto rs = bd.consulta(L("SELECT AEVEN_APLICACAO, AEVEN_PRODUTO, AEVEN_REV_PRODUTO, AEVEN_DAT_ENT_P FROM PLNAEVEN"
                            " WHERE AEVEN_EMPRESA = '01' AND AEVEN_DAT_ENT_P >= ") +
                          T(hojeTexto) +
                          L(" AND AEVEN_QTD_BRUTA > 0 GROUP BY AEVEN_APLICACAO, AEVEN_PRODUTO, AEVEN_REV_PRODUTO, AEVEN_DAT_ENT_P"
                            " ORDER BY MAX(AEVEN_NIVEL) DESC, 4, 2, 1, 3"));
    if (!rs.eof()) {
        // Starts with WHERE so that both updates and the subquery can append their own conditions
        // with AND and stay on the same delivery.
        const QString entrega = L(" WHERE AEVEN_EMPRESA = '01' AND AEVEN_APLICACAO = ") + T(rs.texto(0)) +
                                L(" AND AEVEN_PRODUTO = ") + T(rs.texto(1)) + L(" AND AEVEN_REV_PRODUTO = ") + T(rs.texto(2)) +
                                L(" AND AEVEN_DAT_ENT_P = ") + T(rs.texto(3));
        bd.executa(L("UPDATE PLNAEVEN SET AEVEN_TIPO_EVENTO = 'F'") + entrega + L(" AND AEVEN_NIVEL <= 2"));
        // Raises only the highest-numbered event of origin 'C', for example from 40 to 47. If the
        // delivery has none, MAX yields NULL, the comparison matches nothing and no row changes.
        bd.executa(L("UPDATE PLNAEVEN SET AEVEN_QTD_BRUTA = AEVEN_QTD_BRUTA + 7") + entrega +
                   L(" AND AEVEN_NUM_EVENTO = (SELECT MAX(AEVEN_NUM_EVENTO) FROM PLNAEVEN") + entrega +
                   L(" AND AEVEN_PROCEDENCIA = 'C')"));
    }
    t.confirma();
}

} // namespace qor::gerador
