/*
 * Changes the start dates of the production orders in a date range to one new date, in a form
 * shared by three origins: the order list, the programming of a subcentre and a range of
 * subcentres. The origin decides the form's name, which boxes exist, which routine does the change
 * and the text shown when nothing is found. Each date box has its own check; cmdCalcular_Click
 * goes through ValidaParametros before it reads the boxes. Dates are compared as yyyymmdd text,
 * whose alphabetical order is the order of the dates.
 */
#include "sfc/manutencao/frmMovSFCAnO.h"

#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "sfc/manutencao/AlteracaoDatas.h"
#include "sfc/manutencao/InicioOperacao.h"
#include "common/base/Sql.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ManutencaoOP;

namespace {

const QString kMsgForaPeriodo = u"Data fora do período. Verifique e corrija."_s;

// Six digits get their century; empty when the box is blank, "invalida" when no date.
enum class Leitura { Vazia, Invalida, Ok };
// Sets aaaammdd for Ok alone; in the other two cases the caller's variable stays as it was, so the
// result must be tested before the date is used.
Leitura LeData(QLineEdit* caixa, QString& aaaammdd)
{
    const QString d = ExpandeCaixaData(caixa);
    if (d.trimmed().isEmpty())
        return Leitura::Vazia;
    if (!DataValida(d))
        return Leitura::Invalida;
    // The box gets the complete date back, because validaFinal and cmdCalcular_Click later read it
    // again straight from the box.
    DefineDigitosData(caixa, d);
    aaaammdd = DataSql(d);
    return Leitura::Ok;
}

QString NumeroOP(QLineEdit* e)
{
    QString t = e->text();
    TiraApostrofo(t);
    t = t.trimmed();
    // Puts ten zeros in front and keeps the last ten characters: "123" becomes "0000000123", and
    // an empty box becomes "0000000000", the lowest number.
    return QString(u"0000000000"_s + t).right(kLargOP);
}

} // namespace

// The programming origin is tested first and wins if both flags are set. The base is built before
// the members, so origem can still be read for the name here and is moved into origem_ afterwards;
// the body must use origem_.
frmMovSFCAnO::frmMovSFCAnO(Contexto& c, OrigemAlteracao origem, QWidget* pai)
    : FormBase(c,
               origem.daProgramacao ? u"frmMovSFCAnf"_s
               : origem.daLista     ? u"frmMovSFCAnO"_s
                                    : u"frmMovSFCAnd"_s,
               u"Alteração de Datas de início da OP por Faixa"_s, pai),
      origem_(std::move(origem))
{
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    int linha = 0;
    // The two order boxes are created for the list origin only, so the other methods test daLista
    // before they touch them.
    if (origem_.daLista) {
        txtOPInicial = CriaCaixaTexto(this, u"txtOPInicial"_s, kLargOP);
        txtOPFinal = CriaCaixaTexto(this, u"txtOPFinal"_s, kLargOP, u"9999999999"_s);
        auto* l = new QLabel(u"OP"_s, this);
        l->setBuddy(txtOPInicial);
        g->addWidget(l, linha, 0);
        g->addWidget(txtOPInicial, linha, 1);
        g->addWidget(txtOPFinal, linha, 2);
        ++linha;
        campo(txtOPInicial, u"Número da Ordem de Produção inicial."_s);
        campo(txtOPFinal, u"Número da Ordem de Produção final."_s);
    }
    if (origem_.daProgramacao) {
        // The period and subcentre being programmed, shown only.
        txtPeriodoIni = CriaCaixaTexto(this, u"txtPeriodoIni"_s, 7, origem_.periodo);
        txtSubCentro = CriaCaixaTexto(this, u"txtSubCentro"_s, 15, origem_.subcentro);
        for (QLineEdit* e : {txtPeriodoIni, txtSubCentro}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        txtSubCentro->setEnabled(false);
        auto* lPeriodo = new QLabel(origem_.rotuloPeriodo, this);
        lPeriodo->setObjectName(u"lblPeríodo"_s);
        g->addWidget(lPeriodo, linha, 0);
        g->addWidget(txtPeriodoIni, linha++, 1);
        g->addWidget(new QLabel(u"Subcentro"_s, this), linha, 0);
        g->addWidget(txtSubCentro, linha++, 1, 1, 2);
    }
    // Present for all three origins, which lets the date checks and the clearing work without
    // testing the origin.
    txtInicial = CriaCaixaData(this, u"txtInicial"_s);
    txtFinal = CriaCaixaData(this, u"txtFinal"_s);
    txtNovaData = CriaCaixaData(this, u"txtNovaData"_s);
    g->addWidget(new QLabel(u"Faixa de Datas de Previsão"_s, this), linha++, 0, 1, 3);
    auto* lIni = new QLabel(u"Inicial"_s, this);
    lIni->setBuddy(txtInicial);
    auto* lFim = new QLabel(u"Final"_s, this);
    lFim->setBuddy(txtFinal);
    g->addWidget(lIni, linha, 1);
    g->addWidget(lFim, linha++, 2);
    g->addWidget(txtInicial, linha, 1);
    g->addWidget(txtFinal, linha++, 2);
    auto* lNova = new QLabel(u"Nova Data de Previsão"_s, this);
    lNova->setBuddy(txtNovaData);
    g->addWidget(lNova, linha, 0);
    g->addWidget(txtNovaData, linha++, 1);
    g->setColumnStretch(3, 1);
    campo(txtInicial, u"Informe a data de início das OPs inicial. F2 - Consulta Calendário."_s,
          [this] { return validaInicial(); });
    campo(txtFinal, u"Informe a data de início das OPs final. F2 - Consulta Calendário."_s,
          [this] { return validaFinal(); });
    campo(txtNovaData,
          origem_.daProgramacao
              ? u"Informe a nova data de previsão para a faixa de datas informada. F2 - Consulta Calendário."_s
              : u"Informe a nova data de previsão de início para a faixa de datas informada. F2 - Consulta Calendário."_s,
          [this] { return validaNovaData(); });
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        LigaCalendarioData(c, e);

    raiz->addStretch(1);
    raiz->addWidget(criaLinhaDica());
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch(1);
    cmdCalcular = criaBotao(u"&Alterar"_s, u"cmdCalcular"_s);
    cmdLimpar = criaBotao(u"&Limpar"_s, u"cmdLimpar"_s);
    cmdFim = criaBotao(u"&Voltar"_s, u"cmdFim"_s);
    const QString dicas[3] = {u"Alterar a data de início das OPs a partir de parâmetros informados"_s,
                              u"Cancelar a operação em andamento"_s,
                              u"Terminar a execução do programa"_s};
    // Tooltips are matched to buttons by position, so the two lists must keep the same order.
    int i = 0;
    for (QPushButton* b : {cmdCalcular, cmdLimpar, cmdFim}) {
        b->setToolTip(dicas[i++]);
        botoes->addWidget(b);
    }
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovSFCAnO::cmdCalcular_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovSFCAnO::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &frmMovSFCAnO::cmdFim_Click);
    resize(520, 240);
}

// The result is false in every case, which lets a check warn, return the focus and refuse in a
// single return statement.
bool frmMovSFCAnO::recusaCampo(QLineEdit* caixa, const QString& mensagem)
{
    adverte(mensagem);
    foca({caixa});
    return false;
}

bool frmMovSFCAnO::validaInicial()
{
    QString d;
    switch (LeData(txtInicial, d)) {
    case Leitura::Vazia:
        return recusaCampo(txtInicial, u"A data de início das OPs inicial deverá ser informada. Verifique e corrija."_s);
    case Leitura::Invalida:
        return recusaCampo(txtInicial, u"Data inválida. Verifique e corrija."_s);
    case Leitura::Ok:
        break;
    }
    // An empty limit means there is none on that side, and the limits themselves are accepted: for
    // a period from 20240301 to 20240331, 20240331 passes and 20240401 is refused.
    if ((!origem_.inicioIni.isEmpty() && d < origem_.inicioIni) || (!origem_.inicioFim.isEmpty() && d > origem_.inicioFim))
        return recusaCampo(txtInicial, kMsgForaPeriodo);
    return true;
}

bool frmMovSFCAnO::validaFinal()
{
    QString d;
    switch (LeData(txtFinal, d)) {
    case Leitura::Vazia:
        return recusaCampo(txtFinal, u"A data de início das OPs final deverá ser informada. Verifique e corrija."_s);
    case Leitura::Invalida:
        return recusaCampo(txtFinal, u"Data final inválida. Verifique e corrija."_s);
    case Leitura::Ok:
        break;
    }
    // The initial date is checked again before the comparison, since it may be blank or still lack
    // its century. If it is refused, the message and the focus belong to that box.
    if (!validaInicial())
        return false;
    if (d < DataSql(DigitosData(txtInicial)))
        return recusaCampo(txtFinal, u"Data final deverá ser maior ou igual a inicial. Verifique e corrija."_s);
    // The lower limit needs no test here: the final date is not before the initial one, which has
    // already passed it.
    if (!origem_.inicioFim.isEmpty() && d > origem_.inicioFim)
        return recusaCampo(txtFinal, kMsgForaPeriodo);
    return true;
}

bool frmMovSFCAnO::validaNovaData()
{
    QString d;
    switch (LeData(txtNovaData, d)) {
    case Leitura::Vazia:
        return recusaCampo(txtNovaData, u"A data de previsão deverá ser informada. Corrija e tente novamente."_s);
    case Leitura::Invalida:
        return recusaCampo(txtNovaData, u"Data inválida. Corrija e tente novamente."_s);
    case Leitura::Ok:
        break;
    }
    try {
        const QString hoje = DataServidor(ctx()).date().toString(u"yyyyMMdd"_s);
        // Gives back the reason for refusing as text, empty when the date is accepted; the text is
        // shown as it comes.
        const QString erro = ChecaNovaData(ctx(), d, hoje);
        if (!erro.isEmpty())
            return recusaCampo(txtNovaData, erro);
    } catch (const plat::Erro& e) {
        if (ErroEncerra(this, e))
            return false;
    }
    return true;
}

bool frmMovSFCAnO::ValidaParametros()
{
    if (origem_.daLista) {
        // Padding comes before the comparison because it is made on text: "9" would sort after
        // "10", while "0000000009" sorts before "0000000010". The padded numbers stay in the
        // boxes, where cmdCalcular_Click picks them up.
        txtOPInicial->setText(NumeroOP(txtOPInicial));
        txtOPFinal->setText(NumeroOP(txtOPFinal));
        if (txtOPInicial->text() > txtOPFinal->text())
            return recusaCampo(txtOPInicial, u"Número de OP final deve ser maior ou igual ao inicial"_s);
    }
    return validaCampos();
}

void frmMovSFCAnO::cmdCalcular_Click()
{
    TravaLimparFim trava(this);
    if (!ValidaParametros())
        return;
    // Filled after the checks have passed, when the boxes hold complete dates and padded order
    // numbers.
    FaixaAlteracao f;
    f.daLista = origem_.daLista;
    f.dataIni = DataSql(DigitosData(txtInicial));
    f.dataFim = DataSql(DigitosData(txtFinal));
    f.novaData = DataSql(DigitosData(txtNovaData));
    if (origem_.daLista) {
        f.opIni = txtOPInicial->text();
        f.opFim = txtOPFinal->text();
        f.lista = origem_.lista;
    } else {
        // The programming origin comes through here too, but its call below takes just the dates
        // from this record and the subcentre from origem_.
        f.subcentroIni = origem_.subcentroIni;
        f.subcentroFim = origem_.subcentroFim;
    }
    // Blocks a second click while the change is running.
    cmdCalcular->setEnabled(false);
    if (linhaDica())
        linhaDica()->setText(u"Alterando datas"_s);
    ResultadoAlteracao r;
    bool encerra = false;
    {
        // Lives in its own block so that it is gone before the messages that follow the change.
        Ampulheta a;
        try {
            if (origem_.daProgramacao) {
                // This routine has its own result type and reports failure by a flag and not only
                // by an exception. Its counts are copied into r, and the flag into encerra, so
                // that the code below treats both routines alike. The subcentre is padded to 15
                // characters for the call.
                const InicioOP::ResultadoFaixa rf = InicioOP::AlteraFaixaSubcentro(
                    ctx(), {Pad(origem_.subcentro, 15), f.dataIni, f.dataFim, f.novaData});
                r.encontradas = rf.encontradas;
                r.movidas = rf.movidas;
                encerra = rf.falha;
            } else {
                r = AlteraDatasFaixa(ctx(), f);
            }
        } catch (const plat::Erro& e) {
            MostraFalhas(ctx());
            encerra = ErroEncerra(this, e);
        }
    }
    // Stops here before the warning about nothing found, which would be misleading after a
    // failure.
    if (encerra) {
        if (MostraFalhas(ctx()))
            encerraPrograma();
        return;
    }
    MostraFalhas(ctx());
    // Judges by the orders found and not by those moved: orders that were found but left where
    // they were do not bring up this warning.
    if (r.encontradas == 0)
        adverte(origem_.daProgramacao ? kMsgNadaAAlterarSequencia
                : origem_.daLista     ? kMsgNadaAAlterarLista
                                      : kMsgNadaAAlterarSubcentro);
    if (linhaDica())
        linhaDica()->clear();
    cmdCalcular->setEnabled(true);
}

void frmMovSFCAnO::cmdLimpar_Click()
{
    if (origem_.daLista) {
        txtOPInicial->clear();
        // The same value the box starts with. Together with an empty first box, which is read as
        // zeros, it makes the range cover 0000000000 to 9999999999.
        txtOPFinal->setText(u"9999999999"_s);
    }
    // Period and subcentre of the programming origin are left alone: they come from the caller and
    // the user could not type them again.
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        e->clear();
    foca({txtInicial});
}

} // namespace qor
