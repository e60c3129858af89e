/*
 * Fills one DefinicaoConsulta with the columns, totals, report and, when a single-order form is
 * named, the change actions, then hands it to declaraDoItem together with the function that gives
 * the SQL for an item. The lambdas work later on the rows of the filled form: the totals add up
 * the rows' records, while the report mostly repeats the cells as shown. The total boxes are
 * created from the definition, so the constructor can look them up by name only after
 * declaraDoItem.
 */
#include "mps/producao/frmConMPSAlo.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "common/quadro/JanelaPrincipal.h"
#include "mps/producao/AlocacoesItem.h"
#include "mps/producao/frmMovMPSOpFx.h"
#include "mps/producao/frmMovMPSOpsA.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// These names serve both to declare the controls and to find them again at the end of the
// constructor, so the two sides cannot drift apart.
const QString kBotaoAntecipa = u"cmdAntecipa"_s;
const QString kRotuloTotalAtendida = u"lblTotalAtendida"_s;
const QString kRotuloTotalRequisitada = u"lblTotalRequisitada"_s;
const QString kRotuloTotalSaldo = u"lblTotalSaldo"_s;

QString N(const char* t) { return QString::fromUtf8(t); }

// The lambda keeps the pointer campo, not a copy of the text, so pass a literal or something else
// that outlives the column.
ColunaConsulta Aparada(const char* titulo, const char* campo)
{
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([campo](const LinhaConsulta& l) { return l.texto(N(campo)).trimmed(); });
}

// Both arrays and the total array of the summary share one index. Each figure is 16 wide, so the
// one at 106 ends at 121 and leaves column 122 blank before the next at 123.
const char* const kQuantidades[] = {"QTD_REQ", "QTD_ATEN", "SALDO"};
const int kPosicoesQuantidades[] = {106, 123, 140};

// The three quantities right-aligned in 16 at their report columns.
void ColocaQuantidades(QString& linha, const QStringList& textos)
{
    for (int i = 0; i < 3; ++i)
        Coloca(linha, kPosicoesQuantidades[i], textos.value(i).rightJustified(16));
}

} // namespace

frmConMPSAlo::frmConMPSAlo(Contexto& c, const QString& nome, const QString& formUnica, const QString& formFaixa, QWidget* pai)
    : FormConsultaItem(c, nome, N("Alocações do Item"), pai)
{
    resize(860, 520);
    // An empty formUnica turns off both changes, even when formFaixa has a name.
    const bool altera = !formUnica.isEmpty();
    DefinicaoConsulta d;
    d.colunas = {
        Aparada("Num. OP", "NUM_OP"),
        Aparada("Aplicação", "APLICACAO"),
        ColunaConsulta::data(N("Início"), N("DATA_INI")).ordenadaPeloValor(),
        ColunaConsulta::data(N("Emissão"), N("DATA_EMISSAO")).ordenadaPeloValor(),
        ColunaConsulta::data(N("Necessidade"), N("DATA_NEC")).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Qtd. Requisitada"), N("QTD_REQ"), 3).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Qtd. Atendida"), N("QTD_ATEN"), 3).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Saldo"), N("SALDO"), 3).ordenadaPeloValor(),
        Aparada("Item", "ITEMOP"),
        Aparada("Descrição", "ITEMDESCRICAO"),
    };
    // LISTA and LINHA have no column in the grid; they are kept in the row's record for the report
    // and for the tests made before a change opens.
    d.campos = {N("NUM_OP"), N("LISTA"), N("LINHA"), N("ITEMOP")};
    d.resumo.linhas = {{N("Total"), {{kRotuloTotalRequisitada, N("Requisitada")}}},
                       {QString(), {{kRotuloTotalAtendida, N("Atendida")}}},
                       {QString(), {{kRotuloTotalSaldo, N("Saldo")}}}};
    d.resumo.inicial = N("0");
    d.resumo.preenche = [](FormConsulta& f) {
        double total[3] = {0, 0, 0};
        // Row 0 is the heading, so the sum starts at 1; with no rows the three totals stay zero.
        for (int l = 1; l < f.grdconsulta()->linhas(); ++l)
            for (int i = 0; i < 3; ++i)
                total[i] += f.registro(l).numero(N(kQuantidades[i]));
        return QHash<QString, QString>{{kRotuloTotalRequisitada, NumeroTela(total[0], 3)},
                                       {kRotuloTotalAtendida, NumeroTela(total[1], 3)},
                                       {kRotuloTotalSaldo, NumeroTela(total[2], 3)}};
    };
    d.dicaGrade = altera ? N("Selecione o registro para alteração da data de início da OP, a coluna para ordenação. "
                             "F2-Copia seleção")
                         : N("Selecione a coluna para ordenação. F2-Copia seleção");
    d.colunaElastica = N("ITEMDESCRICAO");
    d.relatorio.captionMenu = N("Alocações do Item");
    d.relatorio.titulo = kTituloAlocacoes;
    // Counting from 1, the left part ends at column 66 and the 39 blanks bring QTD. REQUISITADA to
    // 106. The three quantity headings end at 121, 138 and 155, exactly where their figures end.
    d.relatorio.titulos = N("NUM. OP    L LN  APLICAÇÃO        INÍCIO    EMISSÃO    NECESSIDADE") + QString(39, QLatin1Char(' ')) +
                          N("QTD. REQUISITADA    QTD. ATENDIDA            SALDO");
    // Two lines a row: the order with its quantities, then the order's item.
    d.relatorio.linhas = [](const FormConsulta& f, int l) {
        const Registro r = f.registro(l);
        // A row without a record, such as a blank one, prints nothing.
        if (r.vazio())
            return QStringList{};
        QString primeira;
        Coloca(primeira, 1, r.aparado(N("NUM_OP")));
        Coloca(primeira, 12, r.aparado(N("LISTA")));
        Coloca(primeira, 14, r.aparado(N("LINHA")));
        Coloca(primeira, 18, f.celula(l, N("APLICACAO")));
        Coloca(primeira, 34, f.celula(l, N("DATA_INI")));
        Coloca(primeira, 45, f.celula(l, N("DATA_EMISSAO")));
        Coloca(primeira, 56, f.celula(l, N("DATA_NEC")));
        QStringList q;
        for (const char* k : kQuantidades)
            q << f.celula(l, N(k));
        ColocaQuantidades(primeira, q);
        QString segunda;
        Coloca(segunda, 12, f.celula(l, N("ITEMOP")));
        Coloca(segunda, 29, f.celula(l, N("ITEMDESCRICAO")));
        return QStringList{primeira, segunda};
    };
    // The text comes from the total boxes, so the report shows the same totals as the screen. It
    // captures this because the box pointers are still null at this point.
    d.relatorio.linhasFinais = [this](const FormConsulta&) {
        QString total = N("TOTAL GERAL");
        ColocaQuantidades(total, {lblTotalRequisitada->text(), lblTotalAtendida->text(), lblTotalSaldo->text()});
        return QStringList{QString(), total};
    };
    if (altera) {
        // The form name is captured by value because the lambda outlives the constructor's
        // parameter. A row lacking its order or its list opens no form.
        d.detalhe.abreRegistro = [this, formUnica](FormConsulta& f, const Registro& r) -> FormBase* {
            if (r.aparado(N("NUM_OP")).isEmpty() || r.aparado(N("LISTA")).isEmpty())
                return nullptr;
            return new frmMovMPSOpsA(f.ctx(), {item(), descricao(), r.aparado(N("NUM_OP"))}, formUnica);
        };
        d.acoes = {AcaoConsulta::formulario(kBotaoAntecipa, N("Alterar &Datas por Faixa"),
                                            N("Atualizar datas de início da OPs por faixa."),
                                            [formFaixa](FormConsulta& f, const QVector<Registro>& linhas) -> FormBase* {
                                                QStringList ops;
                                                // Rows without a list are skipped, as in the
                                                // double-click; repeated order numbers are not
                                                // removed here.
                                                for (const Registro& r : linhas)
                                                    if (!r.aparado(N("LISTA")).isEmpty())
                                                        ops << r.aparado(N("NUM_OP"));
                                                return new frmMovMPSOpFx(f.ctx(), ops, formFaixa);
                                            })
                       .sobre(AcaoConsulta::Alcance::Listadas)};
    }
    declaraDoItem(std::move(d), [](Contexto& c, const QString& item) { return AlocacoesItem::SqlAlocacoes(c, item); }, true,
                  30);
    lblTotalRequisitada = findChild<QLineEdit*>(kRotuloTotalRequisitada);
    lblTotalAtendida = findChild<QLineEdit*>(kRotuloTotalAtendida);
    lblTotalSaldo = findChild<QLineEdit*>(kRotuloTotalSaldo);
    // Stays null when the list changes nothing, so test it before use.
    cmdAntecipa = altera ? acao(kBotaoAntecipa) : nullptr;
}

} // namespace qor
