/*
 * Modal list for picking an application: it turns the ticked kinds and typed filters into one
 * SELECT, shows the rows in a grid and hands the chosen code back to the field that asked.
 * AbreGridAplicacao creates the dialog, ticks the caller's kind and waits; cmdConsultar_Click
 * takes the filter from the controls, gets the SQL and fills the grid; escolhe closes the dialog
 * and only then returns the code. One column list, ColunasAplicacao, drives headings, filling, row
 * records and sorting, so a column index means the same in all of them.
 */
#include "mps/producao/frmGridAplicacao.h"

#include "common/quadro/Ampulheta.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeDeclarada.h"
#include "common/quadro/GradeUtil.h"
#include "common/sessao/MostraErro.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Indexed by TipoAplicacao, like the check boxes and their captions in the constructor, so the
// three must keep the same order. Entry 0 holds no column, which is why the loops start at
// TipoMSV.
const char* const kColunasPermite[] = {nullptr, "AAPDT_PERMITE_MSV", "AAPDT_PERMITE_OP", "AAPDT_PERMITE_PED",
                                       "AAPDT_PERMITE_RC", "AAPDT_PERMITE_OC"};

// The field of the code a row hands back.
const QString kCodigo = u"CODIGO"_s;

// The list's columns; the dates sort by their stored form, kept in each row's record.
const ColunasConsulta& ColunasAplicacao()
{
    // Built once, at the first call, and shared from then on.
    static const ColunasConsulta colunas = [] {
        const auto texto = [](const char* titulo, const char* campo, int alinhamento = AlinEsquerda) {
            return ColunaConsulta::texto(QString::fromUtf8(titulo), QString::fromLatin1(campo), alinhamento);
        };
        const auto aparado = [&](const char* titulo, const char* campo) {
            // The inner lambda keeps its own copy of the field name, since it goes on being called
            // long after this initialiser has ended.
            const QString c = QString::fromLatin1(campo);
            return texto(titulo, campo).texto([c](const LinhaConsulta& l) { return l.texto(c).trimmed(); });
        };
        // A date "DD/MM/YYYY", ten blanks when there is none; sorted by its stored form.
        const auto data = [&](const char* titulo, const char* campo) {
            const QString c = QString::fromLatin1(campo);
            // Sorting by the shown text would go by day first: 02/01/2025 would come before
            // 03/01/2024.
            return texto(titulo, campo, AlinCentro)
                .ordenadaPeloValor([c](const LinhaConsulta& l) { return QVariant(l.texto(c).trimmed()); })
                .texto([c](const LinhaConsulta& l) {
                    const QString d = l.texto(c);
                    return d.trimmed().isEmpty() ? QString(10, QLatin1Char(' ')) : DataBarras(d);
                });
        };
        return ColunasConsulta{
            ColunaConsulta::texto(u"Código"_s, kCodigo, AlinEsquerda),
            aparado("Descrição", "DESCRICAO"),
            aparado("Centro de Custo", "CENTRO"),
            data("Cadastro", "DATA_CAD"),
            data("Início", "DATA_INI"),
            data("Ult.Atual.", "DATA_ATU"),
            data("Encerramento", "DATA_ENC"),
            aparado("Matr. Enc.", "MATR_ENC"),
            texto("Status", "STATUS", AlinCentro),
            texto("Tipo", "TIPO_EMPR", AlinCentro),
            texto("Código", "COD_EMPR"),
            aparado("Razão Social", "RAZAO_SOCIAL"),
            texto("MSV", "PERMITE_MSV", AlinCentro),
            texto("OP", "PERMITE_OP", AlinCentro),
            texto("PV", "PERMITE_PED", AlinCentro),
            texto("RC", "PERMITE_RC", AlinCentro),
            texto("OC", "PERMITE_OC", AlinCentro),
        };
    }();
    return colunas;
}

} // namespace

// Returns an empty string when no kind is ticked; the caller must test for it before running the
// query.
QString SqlGridAplicacao(const Contexto& c, const FiltroAplicacao& f)
{
    QString permite;
    for (int t = TipoMSV; t <= TipoOrdemCompra; ++t) {
        if (!f.tipos[size_t(t)])
            continue;
        if (!permite.isEmpty())
            permite += u" OR "_s;
        // With the first two kinds ticked this gives AAPDT_PERMITE_MSV = 'S' OR AAPDT_PERMITE_OP =
        // 'S': an application that allows either one is listed.
        permite += QLatin1String(kColunasPermite[t]) + u" = 'S'"_s;
    }
    if (permite.isEmpty())
        return QString();
    // The kinds go inside parentheses because AND binds tighter than OR in SQL; without them, a
    // row could pass on one permission alone and escape the joins and the company and unit. These
    // are inner joins, so an application with no row in GRLAAPDT for this company and unit, or
    // with no matching SUPAEMPR row, is not listed.
    CondicoesSql w;
    w.e(u"AAPLC_TIPO_EMPR = AEMPR_TIPO"_s)
        .compara(u"AAPDT_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AAPDT_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"AAPDT_APLICACAO = AAPLC_CODIGO"_s)
        .e(u"("_s + permite + u")"_s)
        .e(u"AAPLC_COD_EMPR = AEMPR_CODIGO"_s);
    // A one-character filter is no filter (a lone wildcard or letter would list everything).
    const std::pair<const QString*, const char*> filtros[] = {{&f.codigo, "AAPLC_CODIGO"},
                                                              {&f.nome, "AAPLC_ABREVIADA"},
                                                              {&f.razao, "AAPLC_DESCRICAO"},
                                                              {&f.centroCustos, "AAPDT_CENTRO"}};
    // The length counts the text as typed: "A" is ignored, "A%" is applied. Note the pairing
    // above: razao filters the application's own description and nome its short one, not the
    // AEMPR_RAZAO_SOCIAL shown in the grid.
    for (const auto& [texto, coluna] : filtros)
        if (texto->size() > 1)
            w.comparaLiteral(QLatin1String(coluna), u"LIKE"_s, SqlPadrao(c, *texto));
    // Both boxes ticked, or neither, adds no condition, so open and closed applications are listed
    // together.
    if (f.abertas && !f.encerradas)
        w.e(u"AAPLC_ENCERRADA = 'N'"_s);
    else if (f.encerradas && !f.abertas)
        w.e(u"AAPLC_ENCERRADA = 'S'"_s);
    // The aliases are the field names that ColunasAplicacao and kCodigo read; rename one only
    // together with the other.
    return u"SELECT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS DESCRICAO, AAPLC_ABREVIADA AS ABREVIADA, "
               "AAPDT_CENTRO AS CENTRO, AAPLC_DATA_CAD AS DATA_CAD, AAPLC_DATA_INI AS DATA_INI, "
               "AAPLC_DATA_ATU AS DATA_ATU, AAPLC_DATA_ENC AS DATA_ENC, AAPLC_MATR_ENC AS MATR_ENC, "
               "AAPLC_STATUS AS STATUS, AAPLC_ENCERRADA AS ENCERRADA, AAPLC_TIPO_EMPR AS TIPO_EMPR, "
               "AAPLC_COD_EMPR AS COD_EMPR, AEMPR_RAZAO_SOCIAL AS RAZAO_SOCIAL, AAPDT_PERMITE_MSV AS PERMITE_MSV, "
               "AAPDT_PERMITE_OP AS PERMITE_OP, AAPDT_PERMITE_PED AS PERMITE_PED, AAPDT_PERMITE_RC AS PERMITE_RC, "
               "AAPDT_PERMITE_OC AS PERMITE_OC FROM GRLAAPLC, GRLAAPDT, SUPAEMPR "_s +
           w.where() + u" ORDER BY AAPLC_CODIGO"_s;
}

// Without a destination, the widget that has the focus now is taken. This must happen here, before
// the dialog is shown and takes the focus itself.
frmGridAplicacao::frmGridAplicacao(Contexto& c, QWidget* destino, QWidget* pai)
    : QDialog(pai), c_(c), destino_(destino ? destino : QApplication::focusWidget())
{
    Ampulheta ampulheta;
    setObjectName(u"frmGridAplicação"_s);
    setWindowTitle(u"Selecione uma Aplicação"_s);
    resize(760, 520);

    auto* frameTipo = new QGroupBox(u"Permite"_s, this);
    frameTipo->setObjectName(u"frameTipo"_s);
    auto* lt = new QVBoxLayout(frameTipo);
    const char* const nomesTipo[] = {nullptr, "Master Scheduler de Vendas", "Ordem de Produção", "Pedido de Vendas",
                                      "Requisição de Compras", "Ordem de Compra"};
    for (int t = TipoMSV; t <= TipoOrdemCompra; ++t) {
        CheckTipo[size_t(t)] = new QCheckBox(QString::fromUtf8(nomesTipo[t]), frameTipo);
        CheckTipo[size_t(t)]->setObjectName(u"CheckTipo%1"_s.arg(t));
        lt->addWidget(CheckTipo[size_t(t)]);
    }

    auto* frameSel = new QGroupBox(u"Selecionar por"_s, this);
    frameSel->setObjectName(u"frameSelecionar"_s);
    auto* ls = new QGridLayout(frameSel);
    // Creates one labelled box and stores it through the reference in the member passed in. Here
    // largura is the maximum number of characters typed, not a width on screen, and linha is the
    // row of the layout.
    const auto caixa = [&](QLineEdit*& le, const char* nome, const char* rotulo, int largura, int linha) {
        le = new QLineEdit(frameSel);
        le->setObjectName(QString::fromUtf8(nome));
        le->setMaxLength(largura);
        ls->addWidget(new QLabel(QString::fromUtf8(rotulo), frameSel), linha, 0);
        ls->addWidget(le, linha, 1);
    };
    caixa(txtCodigo, "txtCódigo", "Código", 15, 0);
    caixa(txtNome, "txtNome", "Descrição Abreviada", 20, 1);
    caixa(txtStatus, "txtStatus", "Status", 1, 2);
    caixa(txtRazao, "txtRazão", "Descrição", 55, 3);
    caixa(txtCentroCustos, "txtCentroCustos", "Centro de Custo", 15, 4);
    chkSituacao[0] = new QCheckBox(u"Abertas"_s, frameSel);
    chkSituacao[0]->setObjectName(u"chkSituacao0"_s);
    // Until the user changes it, a search lists open applications only.
    chkSituacao[0]->setChecked(true);
    chkSituacao[1] = new QCheckBox(u"Encerradas"_s, frameSel);
    chkSituacao[1]->setObjectName(u"chkSituacao1"_s);
    auto* lsit = new QHBoxLayout;
    lsit->addWidget(chkSituacao[0]);
    lsit->addWidget(chkSituacao[1]);
    ls->addLayout(lsit, 5, 1);

    cmdConsultar = new QPushButton(u"&Processar"_s, this);
    cmdConsultar->setObjectName(u"cmdConsultar"_s);
    cmdFim = new QPushButton(u"&Cancelar"_s, this);
    cmdFim->setObjectName(u"cmdFim"_s);
    // Push buttons in a QDialog are auto-default, so Enter in a text box would press one of them.
    // Here Enter moves through the filters instead, in eventFilter.
    cmdConsultar->setAutoDefault(false);
    cmdFim->setAutoDefault(false);

    grade_ = new Grade(this);
    grade_->setObjectName(u"grdconsulta"_s);
    // The list's headings from the start: no blank column before the first search.
    CabecalhoDeclarado(*grade_, ColunasAplicacao());
    lblComentario_ = new QLabel(u"Para escolher clique duas vezes"_s, this);
    lblComentario_->setObjectName(kNomeLinhaDica);
    lblComentario_->setFrameShape(QFrame::Panel);
    lblComentario_->setFrameShadow(QFrame::Sunken);

    auto* topo = new QHBoxLayout;
    topo->addWidget(frameTipo);
    topo->addWidget(frameSel, 1);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(cmdConsultar);
    botoes->addWidget(cmdFim);
    botoes->addStretch();
    topo->addLayout(botoes);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(grade_, 1);
    lay->addWidget(lblComentario_);

    // Tab order: kinds, filters, situation, buttons.
    QList<QWidget*> ordem;
    // This list sets both the tab order and who gets the event filter. A new filter control has to
    // join it, or it will have neither the hint on focus nor the Enter handling.
    for (int t = TipoMSV; t <= TipoOrdemCompra; ++t)
        ordem << CheckTipo[size_t(t)];
    ordem << txtCodigo << txtNome << txtStatus << txtRazao << txtCentroCustos << chkSituacao[0] << chkSituacao[1]
          << cmdConsultar << cmdFim;
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    for (QWidget* w : ordem)
        w->installEventFilter(this);
    // The grid stays out of the chain above but needs the filter for its hint and for F2.
    grade_->installEventFilter(this);

    connect(cmdConsultar, &QPushButton::clicked, this, &frmGridAplicacao::cmdConsultar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &QDialog::reject);
    grade_->defineEnterEscolhe(true);
    connect(grade_, &Grade::duploClique, this, [this](int linha, int) { escolhe(linha); });
    connect(grade_, &Grade::cliqueCabecalho, this, &frmGridAplicacao::ordena);

    // Centres on the primary screen: at 760 by 520 on a 1920 by 1080 screen, the corner goes to
    // 580, 280.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->size().width() - width()) / 2, (s->size().height() - height()) / 2);
}

// Changes this one box only and leaves the others as they are, so successive calls add up kinds.
void frmGridAplicacao::marcaTipo(TipoAplicacao tipo, bool sim) { CheckTipo[size_t(tipo)]->setChecked(sim); }

// Takes the texts as typed, without trimming, so blanks count in the length test of
// SqlGridAplicacao.
FiltroAplicacao frmGridAplicacao::filtro() const
{
    FiltroAplicacao f;
    for (int t = TipoMSV; t <= TipoOrdemCompra; ++t)
        f.tipos[size_t(t)] = CheckTipo[size_t(t)]->isChecked();
    f.codigo = txtCodigo->text();
    f.nome = txtNome->text();
    f.status = txtStatus->text();
    f.razao = txtRazao->text();
    f.centroCustos = txtCentroCustos->text();
    f.abertas = chkSituacao[0]->isChecked();
    f.encerradas = chkSituacao[1]->isChecked();
    return f;
}

void frmGridAplicacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window may be shown more than once. The flag holds what RemontaTela returned, so once that
    // is true it is not called again, and while it is false the next show tries again.
    if (!remontada_)
        remontada_ = RemontaTela(c_, this);
}

// Esc leaves without handing back a code, as the Cancelar button does.
void frmGridAplicacao::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Serves the controls of the tab chain and the grid. It returns true, which stops the event, only
// for F2 on the grid and for an Enter that AvancaNaCadeia has handled; everything else goes on to
// its control.
bool frmGridAplicacao::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::FocusIn && w) {
        QString dica;
        // A check box that is not one of the two situation boxes must be a kind, so the kinds need
        // no test of their own.
        if (qobject_cast<QCheckBox*>(w))
            dica = (w == chkSituacao[0] || w == chkSituacao[1])
                       ? u"Escolha a situação da Aplicação que deseja consultar"_s
                       : u"Escolha o tipo de Aplicação que deseja consultar"_s;
        else if (w == txtCodigo)
            dica = u"Escolha o código que deseja consultar. Use % ou _ para definir filtros"_s;
        else if (w == txtNome)
            dica = u"Escolha a descrição abreviada que deseja consultar. Use % ou _ para definir filtros"_s;
        else if (w == txtStatus)
            dica = u"Escolha o status que deseja consultar."_s;
        else if (w == txtRazao)
            dica = u"Escolha a descrição que deseja consultar. Use % ou _ para definir filtros"_s;
        else if (w == txtCentroCustos)
            dica = u"Escolha o centro de Custos que deseja consultar. Use % ou _ para definir filtros"_s;
        else if (w == grade_)
            dica = u"Consultando Aplicações. Para escolher clique duas vezes, para ordenar selecione a "
                                  "coluna. F2-Copia seleção"_s;
        // The two buttons have no hint, so they never reach GanhaFoco; the focus-out branch leaves
        // the same two out to keep the calls paired.
        if (!dica.isEmpty())
            GanhaFoco(w, dica);
    } else if (e->type() == QEvent::FocusOut && w && w != cmdConsultar && w != cmdFim) {
        PerdeFoco(w);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (w == grade_ && k->key() == Qt::Key_F2) {
            CopiaSelecao(*grade_);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The chain holds the text boxes and the Processar button. The check boxes and the
            // grid are not in it.
            if (AvancaNaCadeia(w, {txtCodigo, txtNome, txtStatus, txtRazao, txtCentroCustos, cmdConsultar}))
                return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Runs the search with the controls as they stand. Having no kind ticked ends it with a message
// before the database or the grid is touched.
void frmGridAplicacao::cmdConsultar_Click()
{
    const FiltroAplicacao f = filtro();
    const QString sql = SqlGridAplicacao(c_, f);
    if (sql.isEmpty()) {
        // A modal QDialog, not a FormBase (its caption, Esc and Enter are its own): it shows its boxes itself.
        plat::MsgBox(kMsgNenhumTipo, plat::Botoes::Ok, plat::Icone::Exclamacao);
        return;
    }
    Ampulheta ampulheta;
    Grade& g = *grade_;
    try {
        // The query comes before the grid is hidden and its headings are reset, so if it fails
        // with an error that is shown to the user, the rows of the previous search are still
        // there.
        auto rs = c_.bd().consulta(sql);
        g.hide();
        CabecalhoDeclarado(g, ColunasAplicacao());
        try {
            // Each row's record keeps its CODIGO, which is where escolhe reads it.
            PreencheDeclarada(c_, g, ColunasAplicacao(), rs, {}, [](const LinhaConsulta& l) {
                return RegistroDeclarado(ColunasAplicacao(), {kCodigo}, l);
            });
            // The heading counts as a row, so 1 means that nothing was found. The blank row added
            // has no code, and escolhe therefore ignores it.
            if (g.linhas() == 1)
                g.adicionaLinha();
        } catch (const plat::Erro& e) {
            // Too many rows for the grid is not treated as a failure: the user is warned and the
            // list is still finished by terminaGrade. Other errors go on to the outer handler.
            if (e.numero() != plat::ErroCapacidade)
                throw;
            plat::MsgBox(kMsgExcedeCapacidadeConsulta);
        }
        terminaGrade();
    } catch (const plat::Erro& e) {
        // Having no current record counts as an empty result, so the grid is finished without an
        // error message.
        if (e.numero() == plat::ErroSemRegistroAtual) {
            terminaGrade();
            return;
        }
        MostraErro(c_, e);
    }
}

// Last step of a search, shared by the normal path and the one without records.
void frmGridAplicacao::terminaGrade()
{
    AbreDeclarada(*grade_, 1, 0);
}

// The direction lives in descendente_, outside this call, so that it lasts from one heading click
// to the next.
void frmGridAplicacao::ordena(int coluna)
{
    // Every column ascending first; dates by their stored form.
    OrdenaDeclarada(*grade_, ColunasAplicacao(), coluna, descendente_, true);
}

// Refuses the heading (row 0), a row out of range and a row without a code; in these cases the
// dialog stays open.
void frmGridAplicacao::escolhe(int linha)
{
    if (linha <= 0 || linha >= grade_->linhas())
        return;
    const QString codigo = grade_->registro(linha).texto(kCodigo);
    if (codigo.isEmpty())
        return;
    // The dialog closes before the code is delivered, so whatever the field does on receiving it
    // happens with the list already out of the way. A QPointer turns null if its widget is
    // destroyed, so a field that disappears while the dialog closes does not leave a dangling
    // pointer here.
    QPointer<QWidget> destino = destino_;
    accept();
    RetornoPorEnter(destino, codigo);
}

// Blocks until the user chooses or cancels, and gives the field the focus back in both cases. The
// kind is only ticked beforehand; the user may change it. With a null campo the dialog has no
// parent, and the code goes to the widget that had the focus when it was created.
void AbreGridAplicacao(Contexto& c, QWidget* campo, TipoAplicacao tipo)
{
    frmGridAplicacao lista(c, campo, campo ? campo->window() : nullptr);
    lista.marcaTipo(tipo);
    lista.exec();
    // The caller's field may stand on any window, not only a FormBase: the focus goes back directly.
    if (campo)
        campo->setFocus();
}

} // namespace qor
