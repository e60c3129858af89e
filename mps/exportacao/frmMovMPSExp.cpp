/*
 * Lays out the export screen, checks its boxes and hands the filters to Exporta. Each box is
 * registered through campo with its hint and, where it has one, its check; "&Gerar Arq." runs
 * validaCampos, takes the filters into filtros_ and keeps the outcome in resultado_. A failure
 * reaches the user through ErroEncerra, whose answer decides whether the handler goes on.
 * "&Limpar" restores the boxes but leaves the last filters and result readable.
 */
#include "mps/exportacao/frmMovMPSExp.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace exportacao;

namespace {

// Starting value of the final box, set by the constructor and again by "&Limpar", so an untouched
// range has no practical upper end for codes of digits and capitals.
const QString kSubcentroFinal = u"ZZZZZZZZZZZZZZZ"_s;


// A subcentre box: apostrophes become blanks; the code as SQL takes it (15 characters).
QString Subcentro(QLineEdit* caixa)
{
    // The cleaned text goes back into the box, so the user sees the code that is really used; both
    // the range check and the filters come through here.
    QString s = caixa->text();
    TiraApostrofo(s);
    caixa->setText(s);
    return Pad(s, analise::kLargSubcentro);
}

} // namespace

frmMovMPSExp::frmMovMPSExp(Contexto& c, QWidget* pai)
    : FormBase(c, u"frmMovMPSExp"_s, u"Exportação do Plano Mestre de Produção"_s, pai)
{
    txtEntregaInicial = CriaCaixaData(this, u"txtEntregaInicial"_s);
    txtEntregaFinal = CriaCaixaData(this, u"txtEntregaFinal"_s);
    txtSubCentroInicial = CriaCaixaTexto(this, u"txtSubCentroInicial"_s, analise::kLargSubcentro);
    txtSubCentroFinal = CriaCaixaTexto(this, u"txtSubCentroFinal"_s, analise::kLargSubcentro, kSubcentroFinal);
    chkEstoque = new QCheckBox(u"Produtos sem Estoque"_s, this);
    chkEstoque->setObjectName(u"chkEstoque"_s);
    chkAntecipa = new QCheckBox(u"Antecipar as datas das Entregas Previstas"_s, this);
    chkAntecipa->setObjectName(u"chkAntecipa"_s);
    cmdGerarArq = criaBotao(u"&Gerar Arq."_s, u"cmdGerarArq"_s);
    cmdLimpar = criaBotao(u"&Limpar"_s, u"cmdLimpar"_s);
    cmdFim = criaBotao(u"&Fim"_s, u"cmdFim"_s);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(u"Entrega"_s, this), 0, 0);
    g->addWidget(txtEntregaInicial, 0, 1);
    g->addWidget(new QLabel(u"até"_s, this), 0, 2);
    g->addWidget(txtEntregaFinal, 0, 3);
    g->addWidget(new QLabel(u"Subcentro"_s, this), 1, 0);
    g->addWidget(txtSubCentroInicial, 1, 1);
    g->addWidget(new QLabel(u"até"_s, this), 1, 2);
    g->addWidget(txtSubCentroFinal, 1, 3);
    g->addWidget(chkEstoque, 2, 1, 1, 3);
    g->addWidget(chkAntecipa, 3, 1, 1, 3);
    g->setColumnStretch(4, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addStretch(1);
    poeDicaEBotoes(lay, {cmdGerarArq, cmdLimpar, cmdFim});

    campo(txtEntregaInicial, u"Informe a data de Entrega inicial. F2 - Consulta Calendário."_s,
          [this] { return validaInicial(); });
    campo(txtEntregaFinal, u"Informe a data de Entrega final. F2 - Consulta Calendário."_s,
          [this] { return validaFinal(); });
    campo(txtSubCentroInicial, u"Informe o código do Subcentro inicial. F2 - Consulta os Subcentros."_s,
          [this] { return validaSubcentros(); });
    // No check of its own: the one on the initial box reads both ends of the range.
    campo(txtSubCentroFinal, u"Informe o código do Subcentro final. F2 - Consulta os Subcentros."_s);
    defineDica(cmdGerarArq, u"Inicia a consulta com os parâmetros solicitados"_s);
    defineDica(cmdLimpar, u"Cancelar a operação em andamento"_s);
    defineDica(cmdFim, u"Termina o programa"_s);
    for (QLineEdit* e : {txtEntregaInicial, txtEntregaFinal})
        LigaCalendarioData(c, e);
    // The list takes a function, not a text, so its SQL is built from the dates the boxes hold
    // when it is called.
    for (QLineEdit* e : {txtSubCentroInicial, txtSubCentroFinal})
        LigaListaSelecao(c, e, u"Selecione um Subcentro"_s, [this] {
            return SqlListaSubcentros(ctx(), DataSql(DigitosData(txtEntregaInicial)), DataSql(DigitosData(txtEntregaFinal)));
        });
    // The options come after the buttons in the Tab chain although they stand above them on the
    // screen.
    const QList<QWidget*> ordem{txtEntregaInicial, txtEntregaFinal, txtSubCentroInicial, txtSubCentroFinal,
                                cmdGerarArq, cmdLimpar, cmdFim, chkEstoque, chkAntecipa};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    connect(cmdGerarArq, &QPushButton::clicked, this, &frmMovMPSExp::cmdGerarArq_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSExp::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    resize(fontMetrics().horizontalAdvance(QString(100, QLatin1Char('x'))), sizeHint().height());
}

bool frmMovMPSExp::validaDataObrigatoria(QLineEdit* caixa)
{
    // An empty box gives no eight digits and is refused here; DataValida then sees only texts of
    // eight characters.
    const QString d = ExpandeCaixaData(caixa);
    if (d.size() != 8 || !DataValida(d)) {
        adverte(kMsgDataInvalidaFormato);
        foca({caixa});
        return false;
    }
    return true;
}

bool frmMovMPSExp::validaInicial() { return validaDataObrigatoria(txtEntregaInicial); }

bool frmMovMPSExp::validaFinal()
{
    // Both dates are needed for the comparison, so the initial one is checked again; the focus
    // goes to whichever failed first.
    if (!validaDataObrigatoria(txtEntregaFinal) || !validaDataObrigatoria(txtEntregaInicial))
        return false;
    // YYYYMMDD texts sort as dates, so a plain text comparison is enough: "20240201" is after
    // "20240131". Equal dates pass the order test.
    const QString ini = DataSql(DigitosData(txtEntregaInicial)), fim = DataSql(DigitosData(txtEntregaFinal));
    if (fim < ini) {
        adverte(kMsgDataFinalMenor);
        foca({txtEntregaFinal});
        return false;
    }
    if (analise::DiasPeriodo(ini, fim) > analise::kMaxDiasPeriodo) {
        adverte(u"Intervalo de datas deverá ser até 3 meses."_s);
        foca({txtEntregaFinal});
        return false;
    }
    return true;
}

// Run only by "&Gerar Arq." (Enter in a subcentre box moves on without a check).
bool frmMovMPSExp::validaSubcentros()
{
    if (!emValidacao())
        return true;
    // Text order, not numeric: from "A2" to "A10" is refused because "1" sorts before "2". Equal
    // codes pass and limit the run to that one subcentre.
    if (Subcentro(txtSubCentroInicial) > Subcentro(txtSubCentroFinal)) {
        adverte(u"Subcentro inicial deverá ser menor ou igual ao final. Verifique e corrija"_s);
        foca({txtSubCentroInicial});
        return false;
    }
    return true;
}

void frmMovMPSExp::cmdGerarArq_Click()
{
    TravaLimparFim trava(this);
    if (!validaCampos())
        return;
    // Filled by position: the values must keep the field order of FiltrosExportacao, and the two
    // flags swapped would still compile.
    filtros_ = {DataSql(DigitosData(txtEntregaInicial)), DataSql(DigitosData(txtEntregaFinal)),
                Subcentro(txtSubCentroInicial), Subcentro(txtSubCentroFinal), chkEstoque->isChecked(),
                chkAntecipa->isChecked()};
    for (QWidget* w : std::initializer_list<QWidget*>{chkEstoque, chkAntecipa, cmdGerarArq})
        w->setEnabled(false);
    bool encerra = false;
    {
        Ampulheta ampulheta;
        try {
            resultado_ = Exporta(ctx(), filtros_);
        } catch (const plat::Erro& e) {
            // Drops the previous run's result, so a failure is not mistaken for it; semSubcentros
            // is false again and the warning below stays quiet.
            resultado_ = {};
            encerra = ErroEncerra(this, e);
        }
    }
    // The three controls stay disabled on this path.
    if (encerra)
        return;
    if (resultado_.semSubcentros)
        adverte(u"Não existem produtos seqüencializados no Master Scheduler de Vendas para a seleção "
                "de Subcentros."_s,
                plat::Icone::Nenhum);
    for (QWidget* w : std::initializer_list<QWidget*>{chkEstoque, chkAntecipa, cmdGerarArq})
        w->setEnabled(true);
}

void frmMovMPSExp::cmdLimpar_Click()
{
    for (QLineEdit* e : {txtEntregaInicial, txtEntregaFinal, txtSubCentroInicial})
        e->clear();
    txtSubCentroFinal->setText(kSubcentroFinal);
    // Enabled as well as unticked, because a run that ended early leaves them disabled.
    for (QCheckBox* b : {chkEstoque, chkAntecipa}) {
        b->setEnabled(true);
        b->setChecked(false);
    }
    cmdGerarArq->setEnabled(true);
    foca({txtEntregaInicial});
}

} // namespace qor
