/*
 * Declares the list of planned sales-order deliveries of an item and links it to the two forms
 * that change their dates. The base form receives the columns, total, report and statement; the
 * lambdas given with them run later, when a row is opened, the range action is used or the list is
 * read. funcao() goes to the statement and to both change forms, so the list and the changes
 * follow the same function.
 */
#include "mps/estoque/frmConMPSPV.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Grade.h"
#include "mps/estoque/EntregasPV.h"
#include "mps/estoque/frmMovMPSPvFx.h"
#include "mps/estoque/frmMovMPSPva.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QString kRotuloTotalSaldo = u"lblTotalSaldo"_s;

} // namespace

namespace V = ModEntregasPV;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// Cuts trailing blanks and keeps leading ones. The lambda holds the bare campo pointer, so the
// name must outlive the form, as a literal does.
ColunaConsulta Aparada(const char* titulo, const char* campo)
{
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([campo](const LinhaConsulta& l) {
        return SemBrancosFim(l.texto(N(campo)));
    });
}

} // namespace

frmConMPSPV::frmConMPSPV(Contexto& c, const QString& nome, const QString& nomeUnica, const QString& nomeFaixa,
                         QWidget* pai)
    : FormConsultaItem(c, nome, N("Entregas Previstas em Pedidos de Venda"), pai)
{
    resize(860, 520);
    DefinicaoConsulta d;
    d.colunas = {
        Aparada("Pedido", "PEDIDO"),
        ColunaConsulta::data(N("Prevista"), N("DATA_PREV")).ordenadaPeloValor(),
        ColunaConsulta::data(N("Contratual"), N("DATA_CONTR")).ordenadaPeloValor(),
        ColunaConsulta::numero(N("Saldo"), N("SALDO"), 3).ordenadaPeloValor(),
        ColunaConsulta::texto(N("Cliente"), N("NOMECLIENTE")).comNome(N("CLIENTE_TEXTO")).texto([](const LinhaConsulta& l) {
            return SemBrancosFim(l.texto(N("TIPO_CLI")) + QLatin1Char(' ') + l.texto(N("CLIENTE")) + N(" - ") +
                                 l.texto(N("NOMECLIENTE")));
        }),
        Aparada("Aplicação", "APLICACAO"),
    };
    // Order, line and instalment together identify a delivery; abreRegistro below hands these
    // three to the change form.
    d.campos = {N("PEDIDO"), N("LINHA"), N("PARCELA")};
    d.colunaElastica = N("NOMECLIENTE");
    d.resumo.linhas = {{N("Total"), {{kRotuloTotalSaldo, N("Saldo")}}}};
    d.resumo.inicial = N("0");
    d.resumo.preenche = [](FormConsulta& f) {
        return QHash<QString, QString>{{kRotuloTotalSaldo, NumeroTela(f.soma(N("SALDO")), 3)}};
    };
    d.dicaGrade = N("Selecione a entrega para alterar a data, selecione a coluna para ordenação. F2-Copia seleção");
    d.relatorio.captionMenu = N("Entregas Previstas em Pedidos de Venda");
    d.relatorio.titulo = kTituloEntregasPV;
    // The spacing is counted to match the field positions below: PREVISTA starts at 12, CONTRATUAL
    // at 23, CLIENTE at 34 and APLICAÇÃO at 65, ending at 73. The 77 blanks then put SALDO at 151
    // to 155, flush with the end of the 16-wide field at 140.
    d.relatorio.titulos = N("PEDIDO     PREVISTA   CONTRATUAL CLIENTE                        APLICAÇÃO") +
                          QString(77, QLatin1Char(' ')) + N("SALDO");
    d.relatorio.campos = {{N("PEDIDO"), 1},         {N("DATA_PREV"), 12}, {N("DATA_CONTR"), 23},
                          {N("CLIENTE_TEXTO"), 34}, {N("APLICACAO"), 65}, {N("SALDO"), 140, 16}};
    // nomeUnica is captured by value because the constructor's argument may be gone when a row is
    // opened. A record without an order number, such as a blank row, returns null, so no form is
    // created.
    d.detalhe.abreRegistro = [this, nomeUnica](FormConsulta& f, const Registro& r) -> FormBase* {
        if (r.aparado(N("PEDIDO")).isEmpty())
            return nullptr;
        return new frmMovMPSPva(f.ctx(), {item(), descricao(), {r.texto(N("PEDIDO")), r.texto(N("LINHA")), r.texto(N("PARCELA"))},
                                          funcao()},
                                nomeUnica);
    };
    d.acoes = {AcaoConsulta::formulario(N("cmdAntecipa"), N("Alterar &Datas por Faixa"),
                                        N("Atualizar datas de previsão de PVs por faixa."),
                                        [this, nomeFaixa](FormConsulta& f, const QVector<Registro>& linhas) -> FormBase* {
                                            // One entry is added per listed row, so an order with
                                            // three listed instalments appears three times.
                                            QStringList pedidos;
                                            for (const Registro& r : linhas)
                                                pedidos << r.texto(N("PEDIDO"));
                                            return new frmMovMPSPvFx(f.ctx(), pedidos, funcao(), nomeFaixa);
                                        })
                   .sobre(AcaoConsulta::Alcance::Listadas)};
    // The function is asked for whenever the statement is built, not frozen here.
    declaraDoItem(std::move(d), [this](Contexto& c, const QString& item) { return V::SqlEntregas(c, item, funcao()); },
                  true);
    // The box is found by its object name, so this comes after the declaration that carries the
    // summary; the pointer stays null if no such child exists.
    lblTotalSaldo = findChild<QLineEdit*>(kRotuloTotalSaldo);
}

// Derived from chaveTela() at each call, so there is no stored copy to go stale.
QString frmConMPSPV::funcao() const { return V::FuncaoDoAbridor(chaveTela()); }

} // namespace qor
