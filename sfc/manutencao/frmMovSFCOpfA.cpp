/*
 * Changes the start date and hour of one operation of a production order, picked by typing or by
 * double-clicking the grid. The checks run along the boxes: order, operation, date, hour; each
 * relies on what the earlier ones left in the boxes, and the hour's check is the one that switches
 * the button on. confereOP also settles manter_, which decides whether the date and hour are
 * tested against the programming limits and is passed on to the write. LoadGridSubFO redraws the
 * grid from the order box after refusals, writes and clearing, so the box has to be set before it
 * is called.
 */
#include "sfc/manutencao/frmMovSFCOpfA.h"

#include "common/base/Datas.h"
#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/manutencao/CaixaNovaData.h"
#include "sfc/manutencao/InicioOperacao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace I = InicioOP;

namespace {

const QString kTitulo = u"ATENÇÃO!"_s;

// True for text made of digits once the outer blanks are trimmed. Blank text gives false, so an
// empty order or operation box is refused before anything is read from the database.
bool SoDigitos(const QString& t)
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return false;
    for (const QChar ch : s)
        if (!ch.isDigit())
            return false;
    return true;
}

// Pads on the left by prefixing a full width of zeros and keeping the rightmost characters: "123"
// at width 10 gives "0000000123". Text longer than the width loses its leading characters, as
// "12345" at width 4 gives "2345".
QString Zeros(const QString& t, int largura)
{
    QString s = t;
    TiraApostrofo(s);
    return QString(QString(largura, QLatin1Char('0')) + s.trimmed()).right(largura);
}

// Turns an hour without separator into screen form: "0830" gives "08:30". Missing parts are filled
// with zeros, so an empty text gives "00:00" and "8" gives "08:00".
QString HoraTela(const QString& hora)
{
    return hora.left(2).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + hora.mid(2, 2).rightJustified(2, QLatin1Char('0'));
}

// Only an explicit yes counts as consent; whatever else the box returns is taken as no.
bool Sim(const QString& texto)
{
    return plat::MsgBox(texto, plat::Botoes::SimNao, plat::Icone::Exclamacao, kTitulo, plat::RespNao) == plat::RespSim;
}

// The field names here have to match those LoadGridSubFO defines in its records and cells, since
// the grid is filled through them.
QVector<ColunaConsulta> Colunas()
{
    return {ColunaConsulta::texto(u"Operação"_s, u"Operacao"_s),
            ColunaConsulta::texto(u"Subcentro"_s, u"Subcentro"_s),
            ColunaConsulta::texto(u"Descrição"_s, u"Descricao"_s),
            ColunaConsulta::data(u"Data Início"_s, u"DataIni"_s).ordenadaPeloValor(),
            ColunaConsulta::texto(u"Hora Início"_s, u"Hora"_s, AlinCentro).ordenadaPeloValor(),
            ColunaConsulta::numero(u"Tempo de Preparo"_s, u"TempoPreparo"_s, 2).ordenadaPeloValor(),
            ColunaConsulta::numero(u"Tempo de Execução"_s, u"TempoExecucao"_s, 2).ordenadaPeloValor(),
            ColunaConsulta::numero(u"Lote de Prod."_s, u"LoteProducao"_s, 3).ordenadaPeloValor(),
            ColunaConsulta::numero(u"MOD"_s, u"MOD"_s, 0).ordenadaPeloValor()};
}

} // namespace

frmMovSFCOpfA::frmMovSFCOpfA(Contexto& c, QWidget* pai)
    : FormEntrada(c, u"frmMovSFCOpfA"_s, u"Operações para a OP"_s, pai), colunas_(Colunas())
{
    txtOP = CriaCaixaTexto(this, u"txtOP"_s, 10);
    lblDescricaoOP = CriaMoldura(this, u"lblDescriçãoOP"_s, 22);
    txtProduto = CriaCaixaTexto(this, u"txtProduto"_s, 16);
    txtRevisao = CriaCaixaTexto(this, u"txtRevisão"_s, 2);
    SoExibe({txtProduto, txtRevisao});
    lblDescricaoProduto = CriaMoldura(this, u"lblDescriçãoProduto"_s, 30);
    txtOperacao = CriaCaixaTexto(this, u"txtOperacao"_s, 5);
    txtPrioridade = CriaCaixaTexto(this, u"txtPrioridade"_s, 2);
    SoExibe({txtPrioridade});
    txtDataInicio = CriaCaixaData(this, u"txtDataInicio"_s);
    txtHoraInicio = CriaCaixaTexto(this, u"txtHoraInicio"_s, 5);
    // In a Qt mask a 9 allows a digit without requiring one, and the character after the semicolon
    // shows the empty places as blanks. An incomplete hour can therefore be left in the box, and
    // confereHora has to refuse it.
    txtHoraInicio->setInputMask(u"99:99; "_s);
    chkAlocacaoFO = new QCheckBox(u"Alocações da Operação da FO"_s, this);
    chkAlocacaoFO->setObjectName(u"chkAlocacaoFO"_s);
    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({u"Nº da Ordem de Produção"_s, {txtOP, 1, esquerda}, {lblDescricaoOP, 3, esquerda}});
    linhaEntrada({u"Produto"_s, {txtProduto, 1, esquerda}, {txtRevisao, 1, esquerda},
                  {lblDescricaoProduto, 1, esquerda}});
    linhaEntrada({u"Operação"_s, {txtOperacao, 1, esquerda}, u"Prioridade"_s,
                  {txtPrioridade, 1, esquerda}});
    linhaEntrada({u"Data de Início"_s, {txtDataInicio, 1, esquerda}, u"Hora"_s,
                  {txtHoraInicio, 1, esquerda}});
    linhaEntrada({{chkAlocacaoFO, 3, esquerda}});
    entradas()->setColumnStretch(5, 1);

    auto* titulo = new QLabel(u"Operações para a Ordem de Produção"_s, this);
    titulo->setObjectName(u"Label1"_s);
    adicionaCorpo(titulo);
    grdconsulta_ = new Grade(this);
    grdconsulta_->setObjectName(u"grdconsulta"_s);
    // The grid scrolls within the window's width instead of widening it.
    grdconsulta_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    adicionaCorpo(grdconsulta_, 3);
    connect(grdconsulta_, &Grade::cliqueCabecalho, this, &frmMovSFCOpfA::grdconsulta_Cabecalho);
    connect(grdconsulta_, &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });

    cmdAlterar = adicionaBotao(u"cmdAlterar"_s, u"&Alterar"_s,
                               u"Alterar Data\\hora da Operação da OP."_s);
    cmdAlterar->setEnabled(false);
    cmdFim()->setText(u"&Fim"_s);
    entrada(txtOP,
            u"Informe o número da Ordem de Produção. F2 - Consulta Ordens de Produção com Folha de Operação."_s,
            [this] { return confereOP(); });
    entrada(txtOperacao, u"Informe o código da operação da OP. F2 - Consulta Operações da OP"_s,
            [this] { return confereOperacao(); });
    entrada(txtDataInicio,
            u"Informe a nova data de início da operação da Ordem de Produção. F2 - Consulta Calendário."_s,
            [this] { return confereData(); });
    entrada(txtHoraInicio, u"Informe a hora de início da operação da Ordem de Produção, (HH:MM)."_s,
            [this] { return confereHora(); }, {cmdAlterar});
    marca(chkAlocacaoFO, u"Selecione para consultar as alocações para a operação da FO"_s, {}, {});
    // Ticking the box redraws the grid at once with or without the allocation rows, except while
    // the form is validating.
    connect(chkAlocacaoFO, &QCheckBox::toggled, this, [this] {
        if (!emValidacao())
            LoadGridSubFO();
    });
    defineDicaGrade();
    // Going back to one of these boxes takes back the permission to write. The way to get it again
    // is through confereHora, so a value changed after the checks cannot be written without
    // passing the hour once more.
    for (QWidget* w : {static_cast<QWidget*>(txtOP), static_cast<QWidget*>(txtOperacao),
                       static_cast<QWidget*>(txtDataInicio), static_cast<QWidget*>(txtHoraInicio)})
        aoFocar(w, [this] { cmdAlterar->setEnabled(false); });
    aoSair(txtDataInicio, [this] { ExpandeCaixaData(txtDataInicio); });
    LigaCalendarioData(c, txtDataInicio);
    // The queries are built by lambdas when they are asked for, not here. The operation list pads
    // the order number itself because the box may still hold it as typed, such as "123" for
    // "0000000123".
    LigaListaSelecao(c, txtOP, u"Selecione uma OP"_s, [this] { return I::SqlListaOrdensFO(ctx()); });
    LigaListaSelecao(c, txtOperacao, u"Selecione uma Operação"_s,
                     [this] { return I::SqlListaOperacoesFO(ctx(), Zeros(txtOP->text(), 10)); });
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovSFCOpfA::cmdAlterar_Click);
    // The order box is emptied before the reload, which then finds no order and leaves a single
    // blank row. manter_ goes back to false so that the choice made for one order does not reach
    // the next.
    aoLimpar(
        [this] {
            cmdAlterar->setEnabled(false);
            for (QLineEdit* e : {txtOP, txtProduto, txtRevisao, txtOperacao, txtPrioridade, txtDataInicio, txtHoraInicio})
                e->clear();
            lblDescricaoOP->clear();
            lblDescricaoProduto->clear();
            manter_ = false;
            LoadGridSubFO();
        },
        txtOP);
    LoadGridSubFO();
    setTabOrder(txtHoraInicio, chkAlocacaoFO);
    foca({txtOP});
    posiciona(900, 560);
}

// Reads the order, shows its product and asks up to two questions. A returned Recusa stops the
// entry and an empty Conferencia lets it pass. The product fields are cleared at the start, so a
// refused number does not stand beside the data of the previous order.
Conferencia frmMovSFCOpfA::confereOP()
{
    for (QLabel* l : {lblDescricaoOP, lblDescricaoProduto})
        l->clear();
    txtProduto->clear();
    txtRevisao->clear();
    if (!SoDigitos(txtOP->text())) {
        LoadGridSubFO();
        return Recusa{u"OP inválida. Corrija e tente novamente."_s, txtOP};
    }
    txtOP->setText(Zeros(txtOP->text(), 10));
    const QString op = txtOP->text();
    const std::optional<I::OrdemFO> o = I::LeOrdemFO(ctx(), op);
    if (!o) {
        cmdAlterar->setEnabled(false);
        LoadGridSubFO();
        return Recusa{u"Ordem de Produção sem FO ou finalizada. Corrija e tente novamente."_s, txtOP};
    }
    txtProduto->setText(o->item);
    txtRevisao->setText(o->revisao);
    lblDescricaoOP->setText(u"Data Início: "_s + DataBarras(o->dataIni));
    lblDescricaoProduto->setText(ModEspMPS::DescricaoItem(ctx(), o->item).trimmed());
    // Eight zeros stand for an order without this date; another value needs the user's consent to
    // go on. A no returns a refusal without text, because the user has just answered and needs no
    // message.
    if (o->dataEfet != QLatin1String("00000000") &&
        !Sim(u"OP efetivada em "_s + DataBarras(o->dataEfet) + u"\n\rDeseja prosseguir?"_s)) {
        cmdAlterar->setEnabled(false);
        LoadGridSubFO();
        return Recusa{QString(), txtOP};
    }
    // Decided anew on each pass: it stays false when the order has no programming or has just been
    // taken out of it, and becomes true only when the user chooses to keep it.
    manter_ = false;
    if (I::TemProgramacao(ctx(), op)) {
        if (Sim(u"OP possui dados de programação.\n\rMantendo a OP na programação as operações serão "
                               "alteradas na sequencia.\n\rDeseja excluir a OP da programação?"_s)) {
            // Out of the programming at once, whatever follows.
            if (!I::ExcluiProgramacao(ctx(), op)) {
                MostraFalhas(ctx());
                return Recusa{QString(), txtOP};
            }
        } else {
            manter_ = true;
        }
    }
    if (!emValidacao())
        LoadGridSubFO();
    return {};
}

// Looks the operation up under the order in txtOP, so that box must already hold its ten-digit
// form. The number is padded first, "10" becoming "0010", because the padded text is what the
// lookup receives.
Conferencia frmMovSFCOpfA::confereOperacao()
{
    if (!SoDigitos(txtOperacao->text()))
        return Recusa{u"Operação inválida. Corrija e tente novamente."_s, txtOperacao};
    // Operation numbers are four digits.
    txtOperacao->setText(Zeros(txtOperacao->text(), 4));
    const std::optional<I::OperacaoFO> o = I::LeOperacaoFO(ctx(), txtOP->text(), txtOperacao->text());
    if (!o) {
        LoadGridSubFO();
        return Recusa{u"Não existe esta operação na OP informada. Corrija e tente novamente."_s, txtOperacao};
    }
    txtPrioridade->setText(o->prioridade);
    // The stored start is offered as a starting value for the entry. While the form is validating
    // it is not, since that would overwrite the new date and hour the user typed.
    if (!emValidacao()) {
        DefineDigitosData(txtDataInicio, DataTela(o->data).remove(QLatin1Char('/')));
        txtHoraInicio->setText(HoraTela(o->hora.left(4)));
    }
    return {};
}

// Checks the date box first, which also yields the date in data. The programming limits are tested
// only for an order that stays in the programming.
Conferencia frmMovSFCOpfA::confereData()
{
    QString data;
    if (Conferencia r = I::ConfereCaixaNovaData(ctx(), txtDataInicio, I::Prazo::HojeEmDiante, data))
        return r;
    if (!manter_)
        return {};
    // The hour comes after the date in the entry and may still be empty; the limits are then
    // tested as if the start were midnight, "0000". confereHora repeats the test with the real
    // hour.
    const QString h = I::HoraDigitada(txtHoraInicio->text());
    const QString erro = I::ChecaLimitesProgramacao(ctx(), txtOP->text(), txtOperacao->text(),
                                                    I::ChaveInicio(data, h.isEmpty() ? u"0000"_s : h));
    if (!erro.isEmpty())
        return Recusa{erro, txtDataInicio};
    return {};
}

// Last check of the chain. It needs a valid hour, a date that still passes its own check, and an
// order whose start can be read; the limits are tested again now that the date and hour are both
// known.
Conferencia frmMovSFCOpfA::confereHora()
{
    const QString h = I::HoraDigitada(txtHoraInicio->text());
    if (h.isEmpty())
        return Recusa{I::kMsgHoraInvalida, txtHoraInicio};
    txtHoraInicio->setText(HoraTela(h));
    // The date may have changed since it was checked, so it is checked again. The refusal returned
    // here carries no text or box of its own.
    if (!confere(txtDataInicio))
        return Recusa{};
    const QString inicio = I::ChaveInicio(DataSql(DigitosData(txtDataInicio)), h);
    const auto ordem = I::InicioOrdem(ctx(), txtOP->text());
    if (!ordem)
        return Recusa{u"OP inválida. Corrija e tente novamente."_s, txtHoraInicio};
    if (!QDate::fromString(ordem->first, u"yyyyMMdd"_s).isValid())
        return Recusa{u"Data de inicio da OP inválida. Corrija e tente novamente."_s, txtHoraInicio};
    // An operation may start before its order: said, not refused.
    if (ordem->first + ordem->second > inicio)
        adverte(kMsgInicioAntesDaOP);
    if (manter_) {
        const QString erro = I::ChecaLimitesProgramacao(ctx(), txtOP->text(), txtOperacao->text(), inicio);
        if (!erro.isEmpty())
            return Recusa{erro, txtHoraInicio};
    }
    // The one place that switches the button on, reached after the tests above have passed; a
    // warning alone does not prevent it.
    cmdAlterar->setEnabled(true);
    return {};
}

// Writes the new start and then acts on two results: g, from the form's own write routine, and
// desfecho, from AlteraInicioFO. The order of the tests matters, because a failed write ends the
// program before the form would be cleared as if it had succeeded.
void frmMovSFCOpfA::cmdAlterar_Click()
{
    I::Desfecho desfecho = I::Desfecho::NadaEscrito;
    // The lambda returns an empty text in each case, so the outcome of the write travels through
    // desfecho, captured by reference. It keeps NadaEscrito if the lambda is not run.
    const Gravacao g = grava([this, &desfecho](Contexto& c) {
        cmdAlterar->setEnabled(false);
        desfecho = I::AlteraInicioFO(c, txtOP->text(), txtOperacao->text(), txtPrioridade->text(),
                                     DataSql(DigitosData(txtDataInicio)), I::HoraDigitada(txtHoraInicio->text()), manter_);
        return QString();
    });
    if (g == Gravacao::Encerra)
        return;
    if (desfecho == I::Desfecho::Falha) {
        encerraPrograma();
        return;
    }
    // The entries stay in their boxes for correction; only the grid is read again.
    if (g == Gravacao::Invalida) {
        LoadGridSubFO();
        return;
    }
    // The order stays entered; the operation's fields empty for the next one.
    for (QLineEdit* e : {txtOperacao, txtPrioridade, txtDataInicio, txtHoraInicio})
        e->clear();
    LoadGridSubFO();
    foca({txtOP});
}

// Collects the rows in memory first and lays them in the grid afterwards. The grid is disabled
// meanwhile and enabled again at the end, except when an error ends the form. Without an order no
// query runs.
void frmMovSFCOpfA::LoadGridSubFO()
{
    Grade& g = *grdconsulta_;
    g.setEnabled(false);
    QVector<LinhaCalculada> linhas;
    const QString op = txtOP->text().trimmed();
    if (!op.isEmpty()) {
        try {
            Ampulheta a;
            Contexto& c = ctx();
            for (auto rs = c.bd().consulta(I::SqlOperacoesFO(c, Pad(op, 10))); !rs.eof(); rs.proximo()) {
                Registro r;
                for (const char* campo : {"Operacao", "Prioridade", "Subcentro", "Descricao"})
                    r.define(QString::fromLatin1(campo), rs.texto(QString::fromLatin1(campo)));
                r.define(u"DataIni"_s, rs.texto(u"DataIni"_s).trimmed());
                r.define(u"Hora"_s, rs.texto(u"Hora"_s).left(4));
                for (const char* campo : {"TempoPreparo", "TempoExecucao", "LoteProducao", "MOD"})
                    r.define(QString::fromLatin1(campo), ConverteNumero(c, rs.campo(QString::fromLatin1(campo))));
                // The record keeps the hour as stored, "0830", while the cell put over it shows
                // "08:30".
                LinhaCalculada l(r);
                l.celulas.insert(u"Hora"_s, HoraTela(r.texto(u"Hora"_s)));
                linhas << l;
                if (!chkAlocacaoFO->isChecked())
                    continue;
                for (auto al = c.bd().consulta(I::SqlAlocacoesOperacao(c, Pad(op, 10), r.texto(u"Operacao"_s)));
                     !al.eof(); al.proximo()) {
                    // An allocation follows its operation directly and borrows that row's columns:
                    // the item code goes under Subcentro and the sequence under MOD. It is built
                    // without a record, so it holds no operation that could be picked.
                    LinhaCalculada a;
                    a.celulas.insert(u"Subcentro"_s, al.texto(u"CodigoItem"_s));
                    a.celulas.insert(u"Descricao"_s, al.texto(u"Descricao"_s).trimmed());
                    a.celulas.insert(u"MOD"_s, al.texto(u"Sequencia"_s));
                    linhas << a;
                }
            }
        } catch (const plat::Erro& e) {
            // When the capacity is exceeded no error is raised and the rows read so far are shown.
            // Other errors go through ErroEncerra, which decides whether to stop here.
            if (!CapacidadeExcedida(e) && ErroEncerra(this, e))
                return;
        }
    }
    CabecalhoDeclarado(g, colunas_);
    // With nothing to list, one blank row is added so that the grid still has a row below its
    // headings.
    if (AdicionaCalculadas(g, colunas_, linhas) == 0)
        g.adicionaLinha();
    AbreDeclarada(g, 0, 0);
    g.setEnabled(true);
    g.show();
    defineDicaGrade();
}

void frmMovSFCOpfA::defineDicaGrade()
{
    // The allocation rows stay under their operation: the grid does not sort then.
    dicaControle(grdconsulta_,
                 chkAlocacaoFO->isChecked()
                     ? u"Altere a data\\hora de inicio para a operação na FO. F2-Copia seleção"_s
                     : u"Altere a data\\hora de inicio para a operação na FO. Selecione a coluna para "
                                      "ordenação. F2-Copia seleção"_s);
}

void frmMovSFCOpfA::aoAtivar()
{
    // The first activation rescales the window's fonts: the grid is laid again in them, so its
    // headings are whole; the focus stays where it was.
    if (ativado_)
        return;
    ativado_ = true;
    QWidget* foco = focusWidget();
    LoadGridSubFO();
    if (foco)
        foco->setFocus();
}

void frmMovSFCOpfA::grdconsulta_Cabecalho(int coluna)
{
    // The allocation rows belong under their operation: no sorting while they are shown.
    if (chkAlocacaoFO->isChecked())
        return;
    OrdenaDeclarada(*grdconsulta_, colunas_, coluna, alterna_);
}

// Row 0 holds the headings and is ignored. A row without a record, such as the blank one or an
// allocation, sends the focus back to the order. Otherwise the operation is copied to its box and
// confere runs its check, which also brings in the stored date and hour.
void frmMovSFCOpfA::grdconsulta_DblClick(int linha)
{
    if (linha <= 0 || linha >= grdconsulta_->linhas())
        return;
    const Registro r = grdconsulta_->registro(linha);
    if (r.vazio()) {
        foca({txtOP});
        return;
    }
    txtOperacao->setText(r.texto(u"Operacao"_s));
    txtPrioridade->setText(r.texto(u"Prioridade"_s));
    confere(txtOperacao);
}

} // namespace qor
