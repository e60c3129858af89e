/*
 * Describes a query form as data: grid columns, a total line, a printed report and, if asked for,
 * a detail form. The constructor fills one definition and hands it to the base class together with
 * the function that supplies the SQL. The total and the detail form are callbacks that work on the
 * records of the loaded rows, not on the displayed text.
 */
#include "mps/compras/frmConMPSOC.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "mps/compras/EntregasOC.h"
#include "mps/compras/frmMovMPSOcpc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Ties three places together: the summary declaration, the key of the computed total and the
// findChild lookup.
const QString kRotuloTotalSaldo = u"lblTotalSaldo"_s;

// Decodes the literal as UTF-8, which keeps the accents of the captions intact.
QString N(const char* t) { return QString::fromUtf8(t); }

QString Fornecedor(const LinhaConsulta& l)
{
    // Type "1", code "234" and name "ABC" give "1 234 - ABC"; only the outer blanks are trimmed.
    return QString(l.texto(N("TIPO_FORN")) + QLatin1Char(' ') + l.texto(N("FORN")) + N(" - ") + l.texto(N("NOMEFORN")))
        .trimmed();
}

} // namespace

frmConMPSOC::frmConMPSOC(Contexto& c, const QString& nome, bool comSolicitacao, QWidget* pai)
    : FormConsultaItem(c, nome, N("Entregas Previstas em Ordens de Compra"), pai)
{
    resize(860, 520);
    DefinicaoConsulta d;
    d.colunas = {
        ColunaConsulta::texto(N("Tipo"), N("TIPO_OC")).texto([](const LinhaConsulta& l) { return l.texto(N("TIPO_OC")).trimmed(); }),
        ColunaConsulta::texto(N("Num. OC"), N("OC")).texto([](const LinhaConsulta& l) { return l.texto(N("OC")).trimmed(); }),
        ColunaConsulta::data(N("Prevista"), N("DATA_PREV")).ordenadaPeloValor(),
        ColunaConsulta::data(N("Necessidade"), N("DATA_NEC")).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Saldo"), N("SALDO"), 3).ordenadaPeloValor(),
        ColunaConsulta::texto(N("Fornecedor"), N("NOMEFORN")).comNome(N("FORNECEDOR")).texto(Fornecedor),
        ColunaConsulta::texto(N("Aplicação"), N("APLICACAO")).texto([](const LinhaConsulta& l) { return l.texto(N("APLICACAO")).trimmed(); }),
    };
    // The detail callback needs these to identify the instalment; LINHA_OC, PARCELA and DATA_CONT
    // have no column of their own.
    d.campos = {N("TIPO_OC"), N("OC"), N("LINHA_OC"), N("PARCELA"), N("DATA_CONT")};
    d.resumo.linhas = {{N("Total"), {{kRotuloTotalSaldo, N("Saldo")}}}};
    d.resumo.inicial = N("0");
    d.resumo.preenche = [](FormConsulta& f) {
        double total = 0;
        // Row 0 is left out of the sum.
        for (int l = 1; l < f.grdconsulta()->linhas(); ++l)
            total += f.registro(l).numero(N("SALDO"));
        return QHash<QString, QString>{{kRotuloTotalSaldo, NumeroTela(total, 3)}};
    };
    d.dicaGrade = N("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. "
                    "F2-Copia seleção");
    d.colunaElastica = N("NOMEFORN");
    d.relatorio.captionMenu = N("Entregas Previstas em Ordens de Compra");
    d.relatorio.titulo = kTituloEntregasOC;
    d.relatorio.titulos = N("TIPO NUM. OC    PREVISTA   NECESSIDADE FORNECEDOR                     APLICAÇÃO") +
                          QString(71, QLatin1Char(' ')) + N("SALDO");
    // The positions follow the heading text above: SALDO is 16 wide from 140 and ends at 155,
    // where its heading ends too.
    d.relatorio.campos = {{N("TIPO_OC"), 1}, {N("OC"), 6},           {N("DATA_PREV"), 17}, {N("DATA_NEC"), 28},
                          {N("FORNECEDOR"), 40}, {N("APLICACAO"), 71}, {N("SALDO"), 140, 16}};
    if (comSolicitacao) {
        d.detalhe.abreRegistro = [this](FormConsulta& f, const Registro& r) -> FormBase* {
            // A row without an order number, such as a blank one, opens nothing.
            if (r.aparado(N("OC")).isEmpty())
                return nullptr;
            ModEntregasOC::ParcelaOC p{r.texto(N("TIPO_OC")),  r.texto(N("OC")),
                                       r.texto(N("LINHA_OC")), r.texto(N("PARCELA")),
                                       r.aparado(N("DATA_CONT")), item()};
            return new frmMovMPSOcpc(f.ctx(), p);
        };
        d.detalhe.consultaAoVoltar = false;
    }
    declaraDoItem(std::move(d), [](Contexto& c, const QString& item) { return ModEntregasOC::SqlEntregas(item, c); }, true,
                  40, N("Código do Item"));
    // Looked up only after the declaration, which is what introduces the box under this name.
    lblTotalSaldo = findChild<QLineEdit*>(kRotuloTotalSaldo);
}

} // namespace qor
