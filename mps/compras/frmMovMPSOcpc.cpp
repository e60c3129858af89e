/*
 * Lets the user ask for a new contractual date on one purchase-order instalment, fixed when the
 * form is built. On the first activation or focus it reads the instalment and its latest request,
 * fills the boxes and lists the requests in the grid. The load, the date check and a double-click
 * on the grid decide which commands are enabled and record in dataSolicitada_ the open request
 * they apply to. A command packs the boxes and that state into one Pedido, writes it, and then
 * reloads the form, so a new cycle starts from what the database holds.
 */
#include "mps/compras/frmMovMPSOcpc.h"


#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/email/ConsultaEmail.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QPushButton>

namespace qor {

namespace O = ModEntregasOC;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

constexpr int kTamanhoObservacao = 1000;

// An unreadable or missing date gives an empty string, which ColunaDataHora relies on to tell the
// rows without a date.
QString DataHora(const LinhaConsulta& l, const char* campo, const char* formato)
{
    const QDateTime d = email::DataHoraLida(l.registros().campo(N(campo)));
    return d.isValid() ? d.toString(N(formato)) : QString();
}

// The text shown and the value sorted are separate, since dd/MM/yyyy text would sort by day.
// 05/03/2024 14:07:09 sorts as "20240305140709", and a row without a date as fourteen zeros, so
// before every dated one. The lambdas keep the campo pointer itself, not a copy of its text, so
// pass a string literal or something that outlives the column.
ColunaConsulta ColunaDataHora(const char* titulo, const char* campo)
{
    return ColunaConsulta::texto(N(titulo), N(campo), AlinCentro)
        .texto([campo](const LinhaConsulta& l) { return DataHora(l, campo, "dd/MM/yyyy HH:mm:ss"); })
        .ordenadaPeloValor([campo](const LinhaConsulta& l) -> QVariant {
            const QString v = DataHora(l, campo, "yyyyMMddHHmmss");
            return v.isEmpty() ? N("00000000000000") : v;
        },
                           true);
}

// Blanks around the stored value are dropped for display only. As in ColunaDataHora, the campo
// pointer is kept by the lambda and must stay valid as long as the column.
ColunaConsulta ColunaAparada(const char* titulo, const char* campo)
{
    return ColunaConsulta::texto(N(titulo), N(campo)).texto([campo](const LinhaConsulta& l) {
        return l.texto(N(campo)).trimmed();
    });
}

// Planner and buyer take two columns each over the same field: the code, then a description looked
// up from it. The second one is given a name of its own with comNome, as the field name alone
// would not tell the two apart.
QVector<ColunaConsulta> Colunas()
{
    return {
        ColunaConsulta::data(N("Contratual (Orig)"), N("DataContAnt")).ordenadaPeloValor(),
        ColunaConsulta::data(N("Contratual (Nova)"), N("DataContAtu")).ordenadaPeloValor(),
        ColunaDataHora("Solicitação", "DataSolicita"),
        ColunaAparada("", "MatriculaSol").tituloEmBranco(),
        ColunaDataHora("Conclusão", "DataConclusao"),
        ColunaAparada("", "MatriculaCon").tituloEmBranco(),
        ColunaAparada("Planejador", "Planejador"),
        ColunaConsulta::texto(QString(), N("Planejador")).comNome(N("NomePlanejador")).texto([](const LinhaConsulta& l) {
            return ModEspMPS::InfoPlanejador(l.ctx(), l.texto(N("Planejador")), N("N")).trimmed();
        }).tituloEmBranco(),
        ColunaAparada("Comprador", "Comprador"),
        ColunaConsulta::texto(QString(), N("Comprador")).comNome(N("NomeComprador")).texto([](const LinhaConsulta& l) {
            return ModEspMPS::InfoComprador(l.ctx(), l.texto(N("Comprador")), N("N")).trimmed();
        }).tituloEmBranco(),
        ColunaDataHora("Registro", "DataRegistro"),
        ColunaAparada("", "MatriculaReg").tituloEmBranco(),
        ColunaConsulta::texto(N("Observação"), N("Observacao")).texto([](const LinhaConsulta& l) {
            return SemBrancosFim(l.texto(N("Observacao")));
        }),
    };
}

// The fields grdconsulta_DblClick reads back from a row by name. A field added there has to be
// added here too, except "Concluida", which LoadGridRegAltOC derives for each row.
const QStringList kCampos{N("DataContAnt"), N("DataContAtu"), N("Planejador"), N("Comprador"), N("Observacao")};

} // namespace

frmMovMPSOcpc::frmMovMPSOcpc(Contexto& c, const O::ParcelaOC& parcela, QWidget* pai)
    : FormEntrada(c, N("frmMovMPSOcpc"), kTituloSolicitacaoOC, pai), parcela_(parcela)
{
    txtNovaData = CriaCaixaData(this, N("txtNovaData"));
    // The observation takes several lines (Enter moves on, as in the other boxes), at most
    // 1000 characters.
    txtDescricao = new QPlainTextEdit(this);
    txtDescricao->setObjectName(N("txtDescrição"));
    txtDescricao->setFont(QFont(N("Courier New"), 9));
    txtDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescricao->setMinimumWidth(520);
    // Room for four lines of text: with a line spacing of 15 pixels, 15 * 4 + 12 = 72. The font
    // has to be set before this, because the height is measured from it.
    txtDescricao->setFixedHeight(txtDescricao->fontMetrics().lineSpacing() * 4 + 12);
    // Longer text is cut as it arrives, so pasting 1200 characters keeps the first 1000. The
    // blocker keeps setPlainText from emitting textChanged and entering this handler again.
    // setPlainText also sends the cursor back to the start, hence the move to the end.
    connect(txtDescricao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txtDescricao->toPlainText();
        if (t.size() > kTamanhoObservacao) {
            QSignalBlocker b(txtDescricao);
            txtDescricao->setPlainText(t.left(kTamanhoObservacao));
            txtDescricao->moveCursor(QTextCursor::End);
        }
    });
    txtOC = CriaCaixaTexto(this, N("txtOC"), 15);
    txtTipoOc = CriaCaixaTexto(this, N("txtTipoOc"), 2);
    txtLinhaOC = CriaCaixaTexto(this, N("txtLinhaOC"), 3);
    txtParcelaOC = CriaCaixaTexto(this, N("txtParcelaOC"), 2);
    txtDataCont = CriaCaixaData(this, N("txtDataCont"));
    txtComprador = CriaCaixaTexto(this, N("txtComprador"), 10);
    txtPlanejador = CriaCaixaTexto(this, N("txtPlanejador"), 10);
    SoExibe({txtOC, txtTipoOc, txtLinhaOC, txtParcelaOC, txtDataCont, txtComprador, txtPlanejador});
    lblDescComprador = CriaMoldura(this, N("lblDescComprador"));
    lblDescPlanejador = CriaMoldura(this, N("lblDescPlanejador"));
    cmdIncluir = adicionaBotao(N("cmdIncluir"), N("&Incluir"), N("Incluir um novo registro de alteração de data contratual."));
    cmdExcluir = adicionaBotao(N("cmdExcluir"), N("&Excluir"), N("Excluir registro de alteração de data contratual."));
    cmdAlterar = adicionaBotao(N("cmdAlterar"), N("&Alterar"), N("Alterar registro de alteração de data contratual."));
    cmdLimpar()->setToolTip(N("Cancelar a operação em andamento"));

    linhaEntrada({N("Ordem de Compra"), txtOC, N("Tipo"), txtTipoOc, N("Linha"), txtLinhaOC, N("Parc."), txtParcelaOC,
                  N("Data Contratual"), txtDataCont});
    linhaEntrada({N("Comprador"), txtComprador, {lblDescComprador, 3}, N("Planejador"), txtPlanejador,
                  {lblDescPlanejador, 3}});
    linhaEntrada({N("Nova Data"), txtNovaData});
    linhaEntrada({N("Observação"), {txtDescricao, 9}});
    entradas()->setColumnStretch(9, 1);
    grdconsulta = gradeDeclarada(
        N("grdconsulta"), Colunas(),
        N("Registro de alteração de data contratual. Selecione a coluna para ordenação. F2-Copia seleção"));

    entrada(txtNovaData, N("Informe a nova data contratual. F2 - Consulta Calendário."),
            [this] { return confereNovaData(); });
    // Any observation is accepted, an empty one included: the check never refuses.
    entrada(txtDescricao, N("Informe observação sobre a alteração a requerer"), []() -> Conferencia { return {}; },
            {cmdIncluir, cmdAlterar, cmdFim()});
    LigaCalendarioData(c, txtNovaData);
    // DesabilitaEdicao runs before the load, so that the commands CarregaParcelaOC enables are not
    // switched off again. The load happens here only if aoAtivar has not done it yet; both consume
    // the same flag.
    aoFocar(txtNovaData, [this] {
        DesabilitaEdicao(this);
        if (std::exchange(primeiraEntrada_, false)) {
            CarregaParcelaOC();
            LoadGridRegAltOC();
        }
    });
    // Puts the text back in the box as it will be sent. pedido() applies TiraApostrofo again, so
    // what is written does not depend on the focus having left the box.
    aoSair(txtDescricao, [this] {
        QString t = txtDescricao->toPlainText();
        txtDescricao->setPlainText(TiraApostrofo(t));
    });
    // The date is cleared before the reload, because CarregaParcelaOC may fill it again with the
    // date of the latest request.
    aoLimpar(
        [this] {
            DesabilitaEdicao(this);
            txtNovaData->clear();
            CarregaParcelaOC();
            LoadGridRegAltOC();
        },
        txtNovaData);
    tabulacao({txtNovaData, txtDescricao, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar(), cmdFim(), grdconsulta});
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovMPSOcpc::cmdIncluir_Click);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovMPSOcpc::cmdAlterar_Click);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmMovMPSOcpc::cmdExcluir_Click);
    connect(grdconsulta, &Grade::duploClique, this, [this](int l, int) { grdconsulta_DblClick(l); });
    DesabilitaEdicao(this);
    posiciona(900, 460);
}

void frmMovMPSOcpc::aoAtivar()
{
    // The instalment and its requests on opening (after the form took its size and font).
    if (std::exchange(primeiraEntrada_, false)) {
        CarregaParcelaOC();
        LoadGridRegAltOC();
    }
}

// Fills the boxes from the instalment and then from its latest request, if there is one, and
// enables the commands that fit. No request: only inclusion. A concluded one: it is shown with a
// message and a new one may be included. An open one: it may be changed or withdrawn.
void frmMovMPSOcpc::CarregaParcelaOC()
{
    // Reset before the early return below, so that a load that stops halfway leaves no earlier
    // request as the target of a command.
    dataSolicitada_.clear();
    concluida_ = false;
    if (parcela_.oc.trimmed().isEmpty() || parcela_.linha.trimmed().isEmpty() || parcela_.parcela.trimmed().isEmpty()) {
        MostraRecusa(*this, Recusa{O::kMsgOCBranco, cmdFim()->isEnabled() ? cmdFim() : nullptr});
        return;
    }
    txtTipoOc->setText(parcela_.tipo);
    txtOC->setText(parcela_.oc);
    txtLinhaOC->setText(parcela_.linha);
    txtParcelaOC->setText(parcela_.parcela);
    DefineDigitosData(txtDataCont, DataBarras(parcela_.dataContratual).remove(QLatin1Char('/')));
    Contexto& c = ctx();
    try {
        dados_ = O::LeParcela(c, parcela_);
        txtPlanejador->setText(dados_.planejador);
        if (!dados_.ocCadastrada) {
            MostraRecusa(*this, Recusa{O::kMsgOCNaoCadastrada, cmdFim()->isEnabled() ? cmdFim() : nullptr});
        } else {
            txtComprador->setText(dados_.comprador);
            const auto ultima = O::UltimaSolicitacao(c, parcela_);
            if (!ultima) {
                cmdIncluir->setEnabled(true);
            } else {
                MostraSolicitacao(*ultima);
                if (ultima->concluida) {
                    MostraRecusa(*this, Recusa{O::kMsgSolicitacaoConcluida, txtNovaData});
                    // Enabled after the message and not before: the refusal is given txtNovaData,
                    // and focus arriving there runs DesabilitaEdicao.
                    cmdIncluir->setEnabled(true);
                } else {
                    // The date under which the open request is stored. It stays fixed while the
                    // user types another one, and so tells pedido() which request is to move.
                    dataSolicitada_ = ultima->dataContAtu;
                    cmdAlterar->setEnabled(true);
                    cmdExcluir->setEnabled(true);
                }
            }
        }
        // Read from the boxes and not from dados_, since MostraSolicitacao may have replaced the
        // instalment's planner and buyer with those of the request.
        pessoas_ = O::LePessoas(c, txtComprador->text(), txtPlanejador->text());
        lblDescComprador->setText(pessoas_.nomeComprador);
        lblDescPlanejador->setText(pessoas_.nomePlanejador);
    } catch (const plat::Erro& e) {
        ErroEncerra(this, e);
    }
}

void frmMovMPSOcpc::MostraSolicitacao(const O::Solicitacao& s)
{
    // The date box takes bare digits, day first: "20240305" becomes 05/03/2024 and then
    // "05032024".
    DefineDigitosData(txtNovaData, DataBarras(s.dataContAtu).remove(QLatin1Char('/')));
    txtPlanejador->setText(s.planejador);
    txtComprador->setText(s.comprador);
    concluida_ = s.concluida;
    txtDescricao->setPlainText(s.observacao);
}

void frmMovMPSOcpc::LoadGridRegAltOC()
{
    const QVector<ColunaConsulta>& colunas = colunasDe(grdconsulta);
    preencheGrade(grdconsulta, O::SqlSolicitacoes(parcela_, ctx()),
                  [&colunas](const LinhaConsulta& l) {
                      Registro r = RegistroDeclarado(colunas, kCampos, l);
                      // A request counts as concluded once DataConclusao is filled. The flag is
                      // stored in the row because the double-click decides by it without another
                      // query.
                      r.define(N("Concluida"), !l.registros().campo(N("DataConclusao")).isNull());
                      return r;
                  },
                  {.msgCapacidade = kMsgExcedeCapacidadeLista, .ajustaColunas = true});
    reiniciaOrdem(grdconsulta);
}

// Checks the typed date and, on the way, settles which command applies to it. It can therefore
// change the enabled buttons and dataSolicitada_, and not just accept or refuse.
Conferencia frmMovMPSOcpc::confereNovaData()
{
    if (DigitosData(txtNovaData).trimmed().isEmpty())
        return Recusa{O::kMsgDataInvalida, txtNovaData};
    ExpandeCaixaData(txtNovaData);
    // Read again after ExpandeCaixaData, which may have changed what the box holds.
    const QString digitos = DigitosData(txtNovaData);
    if (!DataValida(digitos))
        return Recusa{O::kMsgDataInvalida, txtNovaData};
    const QString data = DataSql(digitos);
    Contexto& c = ctx();
    if (const auto s = O::BuscaSolicitacao(c, parcela_, data)) {
        if (s->concluida) {
            MostraSolicitacao(*s);
            DesabilitaEdicao(this);
            return Recusa{O::kMsgConcluidaParaData, txtNovaData};
        }
        // Typing the date of an open request selects that request. Its old and new dates are then
        // the same in pedido(), so a change touches the observation and not the date.
        dataSolicitada_ = data;
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    } else if (!cmdIncluir->isEnabled() && !cmdAlterar->isEnabled()) {
        // A date without a request: a new one when no open request stands for the current
        // contractual date, else the open request loaded moves to it.
        const auto ultima = O::UltimaSolicitacao(c, parcela_);
        if (!ultima || ultima->concluida)
            cmdIncluir->setEnabled(true);
        else if (!dataSolicitada_.isEmpty())
            cmdAlterar->setEnabled(true);
    }
    // Neither command applies, for instance when an open request exists but none was loaded into
    // dataSolicitada_. The refusal carries no text and keeps the entry at the date.
    if (!cmdIncluir->isEnabled() && !cmdAlterar->isEnabled())
        return Recusa{QString(), txtNovaData};
    const QString recusa = O::ConfereNovaData(c, data, parcela_, dados_.dataEmissao);
    if (!recusa.isEmpty()) {
        if (!emValidacao())
            LoadGridRegAltOC();
        return Recusa{recusa, txtNovaData};
    }
    return {};
}

// With an open request for 20240305 loaded and 10/03/2024 typed, dataSolicitada_ is "20240305" and
// novaData "20240310": the first finds the request, the second is where it goes.
O::Pedido frmMovMPSOcpc::pedido() const
{
    O::Pedido p;
    p.parcela = parcela_;
    p.dados = dados_;
    p.novaData = DataSql(DigitosData(txtNovaData));
    p.dataSolicitada = dataSolicitada_;
    QString obs = txtDescricao->toPlainText();
    p.observacao = TiraApostrofo(obs);
    p.planejador = txtPlanejador->text();
    p.comprador = txtComprador->text();
    p.pessoas = pessoas_;
    return p;
}

void frmMovMPSOcpc::depoisDoComando()
{
    LoadGridRegAltOC();
    // Runs the aoLimpar handler through the button, which reads the instalment again and settles
    // the commands anew. click() does nothing on a disabled button; the list has been refreshed by
    // then in any case.
    cmdLimpar()->click();
}

// The request is built inside the callback, when grava calls it, and not at the click. On Invalida
// the typed entry stays for correction; every other result reloads the form.
void frmMovMPSOcpc::cmdIncluir_Click()
{
    if (grava([this](Contexto& c) { return O::IncluiSolicitacao(c, pedido()); }) != Gravacao::Invalida)
        depoisDoComando();
}

void frmMovMPSOcpc::cmdAlterar_Click()
{
    if (grava([this](Contexto& c) { return O::AlteraSolicitacao(c, pedido()); }) != Gravacao::Invalida)
        depoisDoComando();
}

// Each place that enables this button also sets dataSolicitada_, so the request sent here has its
// target. Keep the two together when adding another such place.
void frmMovMPSOcpc::cmdExcluir_Click()
{
    // The request of the date shown is withdrawn as it stands: no date check.
    if (GravaEntrada(*this, {}, [this](Contexto& c) { return O::ExcluiSolicitacao(c, pedido()); }) != Gravacao::Invalida)
        depoisDoComando();
}

void frmMovMPSOcpc::grdconsulta_DblClick(int linha)
{
    // Rows start at 1 for this handler, so a double-click on row 0 does nothing.
    if (linha < 1 || linha >= grdconsulta->linhas())
        return;
    const Registro r = grdconsulta->registro(linha);
    if (r.aparado(N("DataContAnt")).isEmpty())
        return;
    DefineDigitosData(txtNovaData, DataBarras(r.aparado(N("DataContAtu"))).remove(QLatin1Char('/')));
    txtPlanejador->setText(r.aparado(N("Planejador")));
    txtComprador->setText(r.aparado(N("Comprador")));
    lblDescPlanejador->setText(ModEspMPS::InfoPlanejador(ctx(), r.aparado(N("Planejador")), N("N")).trimmed());
    lblDescComprador->setText(ModEspMPS::InfoComprador(ctx(), r.aparado(N("Comprador")), N("N")).trimmed());
    txtDescricao->setPlainText(SemBrancosFim(r.texto(N("Observacao"))));
    // A concluded request is shown for reading only. An open one becomes the target of change and
    // withdrawal, and inclusion is switched off.
    if (r.valor(N("Concluida")).toBool()) {
        DesabilitaEdicao(this);
        concluida_ = true;
        MostraRecusa(*this, Recusa{O::kMsgRegistroConcluido, nullptr});
        LoadGridRegAltOC();
    } else {
        dataSolicitada_ = r.aparado(N("DataContAtu"));
        concluida_ = false;
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    }
    // Focus runs the date box's handler, DesabilitaEdicao included. dataSolicitada_ is not touched
    // there, and confereNovaData enables the commands again when it finds the open request of this
    // date.
    txtNovaData->setFocus();
}

} // namespace qor
