/*
 * Runs the item search dialog and hands the chosen code back to the window that opened it. A key
 * bound by LigaBuscaItem, or a direct AbreBuscaItem, opens the dialog with a unit and some boxes
 * already ticked; filtros() gathers the fields, SqlBuscaItem turns them into one SELECT, and the
 * rows go into the grid with their code in the row's record. On a choice, escolhe asks
 * AlvoBuscaItem which box of the caller receives the code, judging by the window's name and its
 * focused field. The check boxes, the filter flags and kPares share one index, so their orders
 * must stay in step.
 */
#include "common/formas/frmBuscaItem.h"

#include "common/base/TextoOps.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/formas/frmGridAll.h"
#include "platform/Db.h"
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

// One pair of opposite check boxes ("with" and "without") and the subquery on one table that both
// of them test.
struct Par {
    const char* nome;
    const char* com;
    const char* sem;
    const char* abreSem; // the "without" opening
    const char* tabela;
    // Starts at WHERE and ends with the parenthesis that the EXISTS opening leaves open; leaving
    // it out would break the statement.
    const char* correlacao;
};

// The row number is the ParBuscaItem value used by marca, so a new pair needs its enum value in
// the same position. A missing row would leave null texts, since the array size is fixed by
// kParesBuscaItem. An OR inside a correlation stays within the subquery's parentheses.
const Par kPares[kParesBuscaItem] = {
    {"chkMSV", "Com MSV", "Sem MSV", nullptr, "VNDAMSVN",
     " WHERE VNDAMSVN.AMSVN_EMPRESA = ENGAITDT.AITDT_EMPRESA "
     "  AND  VNDAMSVN.AMSVN_UNIDADE = ENGAITDT.AITDT_UNIDADE "
     "  AND  VNDAMSVN.AMSVN_PRODUTO = ENGAITCD.AITCD_COD_ITEM) "},
    {"chkRC", "Com RC", "Sem RC", nullptr, "SUPARCCD",
     " WHERE SUPARCCD.ARCCD_EMPRESA = ENGAITDT.AITDT_EMPRESA "
     "  AND  SUPARCCD.ARCCD_UNIDADE = ENGAITDT.AITDT_UNIDADE "
     "  AND  SUPARCCD.ARCCD_COD_ITEM = ENGAITCD.AITCD_COD_ITEM) "},
    {"chkOC", "Com OC", "Sem OC", nullptr, "SUPAOCIT",
     " WHERE SUPAOCIT.AOCIT_EMPRESA = ENGAITDT.AITDT_EMPRESA "
     "  AND  SUPAOCIT.AOCIT_UNIDADE = ENGAITDT.AITDT_UNIDADE "
     "  AND  SUPAOCIT.AOCIT_ITEM    = ENGAITDT.AITDT_COD_ITEM) "},
    {"chkOP", "Com OP", "Sem OP", nullptr, "CPRAOPSF",
     " WHERE CPRAOPSF.AOPSF_EMPRESA  = ENGAITDT.AITDT_EMPRESA "
     "  AND  CPRAOPSF.AOPSF_UNIDADE  = ENGAITDT.AITDT_UNIDADE "
     "  AND  CPRAOPSF.AOPSF_COD_ITEM = ENGAITDT.AITDT_COD_ITEM) "},
    {"chkPV", "Com PV", "Sem PV", nullptr, "VNDAPEIT",
     " WHERE VNDAPEIT.APEIT_EMPRESA  = ENGAITDT.AITDT_EMPRESA "
     "  AND  VNDAPEIT.APEIT_UNIDADE  = ENGAITDT.AITDT_UNIDADE "
     "  AND  VNDAPEIT.APEIT_COD_ITEM = ENGAITDT.AITDT_COD_ITEM) "},
    {"chkNF", "Com NF", "Sem NF", " AND NOT EXISTS (SELECT 1 FROM  VNDANFLN ", "VNDANFLN",
     " WHERE VNDANFLN.ANFLN_EMPRESA = ENGAITDT.AITDT_EMPRESA "
     "  AND  VNDANFLN.ANFLN_UNIDADE = ENGAITDT.AITDT_UNIDADE "
     "  AND  VNDANFLN.ANFLN_TIPO_NOTA = 'S' "
     "  AND  VNDANFLN.ANFLN_PRODUTO = ENGAITCD.AITCD_COD_ITEM) "},
    {"chkEstruturaEng", "Em Estrutura", "Sem Estrutura", nullptr, "ENGAESTE",
     " WHERE ENGAESTE.AESTE_COD_PRODUTO = ENGAITCD.AITCD_COD_ITEM "
     "  OR   ENGAESTE.AESTE_COD_COMP = ENGAITCD.AITCD_COD_ITEM) "},
    {"chkNRM", "Com NRM", "Sem NRM", nullptr, "ADMANRMI",
     " WHERE ADMANRMI.ANRMI_EMPRESA  = ENGAITDT.AITDT_EMPRESA "
     "  AND  ADMANRMI.ANRMI_UNIDADE  = ENGAITDT.AITDT_UNIDADE "
     "  AND  ADMANRMI.ANRMI_COD_ITEM = ENGAITDT.AITDT_COD_ITEM ) "},
    {"chkFOEng", "Em FO", "Sem FO", nullptr, "ENGAFOSC", " WHERE ENGAFOSC.AFOSC_COD_ITEM = ENGAITCD.AITCD_COD_ITEM) "},
    {"chkSeqProd", "Em Seq. Prod.", "Sem Seq. Prod.", nullptr, "CPRASQPR",
     " WHERE CPRASQPR.ASQPR_COD_ITEM = ENGAITCD.AITCD_COD_ITEM) "},
    {"chkEstqV", "Em Estq. Virtual", "Sem Estq. Virtual", nullptr, "VIEWMPSESTQVIRT",
     " WHERE VIEWMPSESTQVIRT.COD_ITEM = ENGAITCD.AITCD_COD_ITEM) "},
};

// A text filter's column, the length below which the text is ignored, and the width given to
// SqlTexto for an exact comparison.
struct FiltroTexto {
    const char* coluna;
    int minimo;
    int largura;
};
// Same order as the list of texts in SqlBuscaItem, which walks both by index.
const FiltroTexto kTextos[5] = {
    {"AITCD_COMMC_CODE", 2, 10}, {"AITCD_COD_ITEM", 2, 16}, {"AITCD_DESCRICAO", 2, 55},
    {"AITDT_PROCEDENCIA", 1, 1}, {"AITCD_STS_DOCUM", 1, 2}};

// The record of a listed item: the code the choice hands back.
const QString kCodigoItem = u"CodigoItem"_s;
// Six titles in the order of the SELECT's columns; cmdConsultar_Click reads those columns by
// position, so the three must change together.
const QString kFormato = u"<Código Item|<Descrição|<Commodity Code|<Proc.|<U/M|<Status"_s;

// One direction toggle for the program's life.
bool g_ordemDescendente = false;

// The boxes of a calling window the chosen code goes into.
const QString kCaixaParamInicial = u"txtParamInicial"_s;
const QString kCaixaParamFinal = u"txtParamFinal"_s;
const QString kCaixaProduto = u"txtProduto"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoAnt = u"txtProdutoAnt"_s;
const QString kCaixaCodigoItem = u"txtCódigoItem"_s;
const QString kCaixaCodigoItemInicial = u"txtCódigoItemInicial"_s;
const QString kCaixaCodigoItemFinal = u"txtCódigoItemFinal"_s;

} // namespace

QString SqlBuscaItem(const Contexto& c, const FiltrosBuscaItem& f)
{
    QString w = u" WHERE  ENGAITDT.AITDT_EMPRESA  = "_s + SqlTexto(c.gEmpresa) + u" "_s;
    // Without a unit the search covers the whole company. An item present in several units then
    // yields repeated rows, which DISTINCT merges when the six columns are equal.
    if (!f.unidade.trimmed().isEmpty())
        w += u" AND ENGAITDT.AITDT_UNIDADE  = "_s + SqlTexto(f.unidade, 8) + u" "_s;
    w += u" AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "_s;
    for (int i = 0; i < kParesBuscaItem; ++i) {
        const Par& p = kPares[i];
        const bool com = f.pares[size_t(i)][0], sem = f.pares[size_t(i)][1];
        // Both boxes ticked ask for items with and without, which is the same as neither, so no
        // condition is added.
        if (com == sem)
            continue;
        if (com)
            w += u" AND EXISTS (SELECT 1 FROM "_s + QLatin1String(p.tabela) + u" "_s;
        else if (p.abreSem)
            w += QLatin1String(p.abreSem);
        else
            w += u" AND NOT EXISTS (SELECT 1 FROM "_s + QLatin1String(p.tabela) + u" "_s;
        w += QLatin1String(p.correlacao);
    }
    const QString* textos[5] = {&f.commodity, &f.codigoItem, &f.descricao, &f.procedencia, &f.status};
    for (int i = 0; i < 5; ++i) {
        const QString& t = *textos[i];
        // A text below its minimum is silently left out: a single "A" in the commodity field
        // filters nothing, while in the origin field, with a minimum of 1, it does.
        if (t.size() < kTextos[i].minimo)
            continue;
        const QString coluna = QLatin1String(kTextos[i].coluna);
        // "PAR%" becomes a LIKE and "PAR" an equality. An underscore typed as an ordinary
        // character also selects LIKE.
        if (t.contains(QLatin1Char('%')) || t.contains(QLatin1Char('_')))
            w += u" AND "_s + coluna + u" LIKE "_s + SqlPadrao(c, t) + u" "_s;
        else
            w += u" AND "_s + coluna + u" = "_s + SqlTexto(t, kTextos[i].largura) + u" "_s;
    }
    return u"SELECT DISTINCT AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, AITDT_PROCEDENCIA, "
                          "AITCD_UNID_MEDIDA, AITCD_STS_DOCUM FROM ENGAITCD, ENGAITDT "_s +
           w + u" ORDER BY 1 "_s;
}

// Gives the name of the box to receive the code, from the first six letters of the window's name
// in any case and from parts of the focused control's name, where case counts. In a window frmMovX
// with the focus on txtProdutoFinal the answer is txtProdutoFinal. An empty answer means that the
// code is not written.
QString AlvoBuscaItem(const QString& nomeJanela, const QString& nomeControle)
{
    const QString tipo = nomeJanela.left(6).toUpper();
    auto tem = [&](const char* s) { return nomeControle.contains(QLatin1String(s)); };
    const bool produto = tem("Produto");
    // A range's initial box before its final one, else the single box.
    const auto caixa = [&](const QString& inicial, const QString& ultima, const QString& sozinha) {
        return tem("Inicial") ? inicial : tem("Final") ? ultima : sozinha;
    };
    if (tipo == QLatin1String("FRMMOV")) {
        if (tem("Param"))
            return caixa(kCaixaParamInicial, kCaixaParamFinal, QString());
        if (produto)
            return caixa(kCaixaProdutoInicial, kCaixaProdutoFinal, tem("Ant") ? kCaixaProdutoAnt : kCaixaProduto);
        // Catches any other control name, even an empty one, so a FRMMOV window gets an item code
        // box unless the name contains "Param" or "Produto".
        return caixa(kCaixaCodigoItemInicial, kCaixaCodigoItemFinal, kCaixaCodigoItem);
    }
    if (tipo == QLatin1String("FRMCON"))
        return produto ? caixa(kCaixaProdutoInicial, kCaixaProdutoFinal, kCaixaProduto)
                       : caixa(kCaixaCodigoItemInicial, kCaixaCodigoItemFinal, kCaixaCodigoItem);
    return QString();
}

frmBuscaItem::frmBuscaItem(Contexto& c, QWidget* chamador, QWidget* pai)
    : DialogoBusca(c, u"frmBuscaItem"_s, u"Consulta para Selecionar Código de Item"_s, pai),
      chamador_(chamador)
{
    resize(924, 505); // 13860 x 7575 twips

    auto* quadro = new QGroupBox(u"Selecionar por"_s, this);
    quadro->setObjectName(u"frameSelecionar"_s);
    auto* gq = new QGridLayout(quadro);
    // Takes the member pointer by reference, so one helper creates the field, stores it in the
    // member, places its label above it and routes its events to this dialog.
    auto texto = [&](QLineEdit*& campo, const char* nome, const QString& rotulo, int max, int coluna) {
        campo = new QLineEdit(quadro);
        campo->setObjectName(QLatin1String(nome));
        campo->setMaxLength(max);
        gq->addWidget(new QLabel(rotulo, quadro), 0, coluna);
        gq->addWidget(campo, 1, coluna);
        campo->installEventFilter(this);
    };
    texto(txtCommodity, "txtCommodity", u"Commodity Code"_s, 10, 0);
    texto(txtCodigoItem, "txtCodigoItem", u"Código de Item"_s, 16, 1);
    texto(txtDescricao, "txtDescricao", u"Descrição"_s, 55, 2);
    texto(txtProcedencia, "txtProcedencia", u"Procedência"_s, 1, 3);
    texto(txtStatus, "txtStatus", u"Status"_s, 2, 4);
    gq->setColumnStretch(2, 3);
    auto* caixas = new QGridLayout;
    for (int i = 0; i < kParesBuscaItem; ++i) {
        for (int k = 0; k < 2; ++k) {
            auto* cb = new QCheckBox(QString::fromUtf8(k == 0 ? kPares[i].com : kPares[i].sem), quadro);
            // The suffix is the index within the pair: chkMSV0 is "Com MSV" and chkMSV1 is "Sem
            // MSV".
            cb->setObjectName(QLatin1String(kPares[i].nome) + QString::number(k));
            cb->installEventFilter(this);
            // Uses clicked rather than toggled, so ticking a box from code through marca starts no
            // query. A user's click repeats the query only once one has succeeded.
            connect(cb, &QCheckBox::clicked, this, [this] {
                if (pesquisou_)
                    cmdConsultar_Click();
            });
            caixas_[size_t(i)][size_t(k)] = cb;
            // Six pairs to a band ("Com" above "Sem"), so the window fits a 1280-pixel screen.
            caixas->addWidget(cb, (i / 6) * 2 + k, i % 6);
        }
    }
    gq->addLayout(caixas, 2, 0, 1, 5);

    montaRodape(quadro);
    // The grid receives the address of the shared toggle, so the sort direction carries over from
    // one opening of the dialog to the next.
    grade_->defineAlternancia(&g_ordemDescendente);
    grade_->setColunas(6);
    grade_->setLinhas(1);
    grade_->setFormato(kFormato);

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const int h = s->size().height() - height();
        move(h / 4, h / 2);
    }
}

void frmBuscaItem::defineUnidade(const QString& unidade) { unidade_ = unidade; }

void frmBuscaItem::marca(ParBuscaItem par, int indice, bool sim)
{
    // A pair or index out of range is ignored rather than reaching outside the array.
    if (par >= 0 && par < kParesBuscaItem && (indice == 0 || indice == 1))
        caixas_[size_t(par)][size_t(indice)]->setChecked(sim);
}

FiltrosBuscaItem frmBuscaItem::filtros() const
{
    FiltrosBuscaItem f;
    f.unidade = unidade_;
    f.commodity = txtCommodity->text();
    f.codigoItem = txtCodigoItem->text();
    f.descricao = txtDescricao->text();
    f.procedencia = txtProcedencia->text();
    f.status = txtStatus->text();
    for (size_t i = 0; i < size_t(kParesBuscaItem); ++i)
        for (size_t k = 0; k < 2; ++k)
            f.pares[i][k] = caixas_[i][k]->isChecked();
    return f;
}

bool frmBuscaItem::eventFilter(QObject* o, QEvent* e)
{
    // Holds pointers to members rather than widgets, so the one static table serves each instance
    // and is resolved against this at the time of use.
    static const std::pair<QLineEdit* frmBuscaItem::*, const char*> dicas[] = {
        {&frmBuscaItem::txtCommodity, "Escolha o Commodity Code. Use % ou _ para definir filtros"},
        {&frmBuscaItem::txtCodigoItem, "Escolha o Código de Item que deseja consultar. Use % ou _ para definir filtros"},
        {&frmBuscaItem::txtDescricao, "Escolha a descrição que deseja consultar. Use % ou _ para definir filtros"},
        {&frmBuscaItem::txtProcedencia, "Escolha a Procedência. Use % ou _ para definir filtros"},
        {&frmBuscaItem::txtStatus, "Escolha o Status que deseja consultar. Use % ou _ para definir filtros"},
    };
    auto* w = qobject_cast<QWidget*>(o);
    if (e->type() == QEvent::FocusIn) {
        if (o == grade_) {
            lblComentario_->setText(u"Consultando Itens. Para escolher clique duas vezes, para ordenar selecione a coluna. F2-Copia seleção "_s);
        } else {
            for (const auto& [membro, dica] : dicas)
                if (this->*membro == o)
                    GanhaFoco(w, QString::fromUtf8(dica));
        }
    } else if (e->type() == QEvent::FocusOut) {
        if (o != grade_ && qobject_cast<QLineEdit*>(o))
            PerdeFoco(w);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The list is the order in which Enter walks the fields, ending at the query button; a
            // handled Enter stops here.
            if (AvancaNaCadeia(o, {txtCommodity, txtCodigoItem, txtDescricao, txtProcedencia, txtStatus, cmdConsultar}))
                return true;
            // Enter on a check box is consumed even before the first query, when it has nothing to
            // repeat.
            if (qobject_cast<QCheckBox*>(o)) {
                if (pesquisou_)
                    cmdConsultar_Click();
                return true;
            }
        }
        // F2 reaches the base class only from the grid; in the other filtered widgets it is
        // swallowed.
        if (k->key() == Qt::Key_F2 && o != grade_)
            return true;
    }
    return DialogoBusca::eventFilter(o, e);
}

void frmBuscaItem::cmdConsultar_Click()
{
    Ampulheta a;
    // Cleared before the query, so that if pesquisa fails, clicks on the check boxes do not repeat
    // it until a new search succeeds.
    pesquisou_ = false;
    Grade& g = *grade_;
    pesquisou_ = pesquisa(SqlBuscaItem(c_, filtros()), 6, kFormato, [&](plat::Registros& rs) {
        g.adicionaLinha();
        const int linha = g.linhas() - 1;
        QStringList valores;
        for (int col = 0; col < 6; ++col) {
            valores << rs.texto(col);
            // AjustaCelula is given the text without trailing blanks; the second loop then sets
            // each cell to the text as read from the database.
            AjustaCelula(g, font(), linha, col, AlinEsquerda, SemBrancosFim(valores.last()));
        }
        for (int col = 0; col < 6; ++col)
            g.setTexto(linha, col, valores[col]);
        // The record keeps the code as read, and escolhe takes it from here instead of from the
        // cell's text.
        g.defineRegistro(linha, Registro{{kCodigoItem, valores[0]}});
    });
}

void frmBuscaItem::terminaGrade()
{
    Grade& g = *grade_;
    // The header counts as one row, so a count of 1 means that no item was found and there is
    // nothing to lay out or focus.
    if (g.linhas() <= 1)
        return;
    g.setLinhasFixas(1);
    // The description column absorbs the difference. With w = 9000 and that column at 3000, a
    // total of 8000 widens it to 4000 and a total of 10000 narrows it to 2000. At 13000 the excess
    // of 4000 is more than the column has, so the widths stay.
    const int w = g.larguraTwips() - 400;
    int s = 0;
    for (int c = 0; c < 6; ++c)
        s += g.largura(c);
    if (s < w)
        g.setLargura(1, w - (s - g.largura(1)));
    else if (s > w && g.largura(1) > s - w)
        g.setLargura(1, g.largura(1) - (s - w));
    g.setEnabled(true);
    g.show();
    // A search dialog (DialogoBusca), not a FormBase: it moves its focus itself.
    g.setFocus();
    g.setCelulaAtual(1, 0);
}

void frmBuscaItem::escolhe(int linha)
{
    // Row 0 is the header and cannot be chosen.
    if (linha <= 0 || linha >= grade_->linhas())
        return;
    const QString codigo = grade_->registro(linha).texto(kCodigoItem);
    if (codigo.trimmed().isEmpty())
        return;
    // The field named by the table receives the code; a window that lacks it gets the code
    // in its focused field. Without a target only the Enter is queued.
    QWidget* destino = nullptr;
    // A window remembers its focused child while another window is active, so this still finds the
    // field from which the search was opened.
    QWidget* foco = chamador_ ? chamador_->focusWidget() : nullptr;
    bool escreve = false;
    if (chamador_) {
        const QString alvo = AlvoBuscaItem(chamador_->objectName(), foco ? foco->objectName() : QString());
        if (!alvo.isEmpty()) {
            // Set as soon as the table names a box, even if the window lacks it, so that the code
            // still goes to the focused field.
            escreve = true;
            destino = chamador_->findChild<QWidget*>(alvo);
            if (!destino) {
                QString semAcento = alvo;
                // The caller may have named its box without the accent: after txtCódigoItemFinal
                // comes txtCodigoItemFinal.
                semAcento.replace(u"Código"_s, u"Codigo"_s);
                destino = chamador_->findChild<QWidget*>(semAcento);
            }
        }
        if (!destino)
            destino = foco;
    }
    // The dialog is closed first, so that it no longer stands in front of the caller when the code
    // or the Enter is sent.
    accept();
    if (escreve)
        RetornoPorEnter(destino, codigo);
    else
        EnviaEnter(destino);
}

namespace {
void AbreBusca(Contexto& c, QWidget* chamador, bool porUnidade, const std::vector<std::pair<ParBuscaItem, int>>& marcadas)
{
    // Taken before the dialog opens, to give the focus back to the same field whether an item was
    // chosen or the search was abandoned.
    QWidget* campo = chamador ? chamador->focusWidget() : nullptr;
    frmBuscaItem busca(c, chamador, chamador ? chamador->window() : nullptr);
    // The unit and the ticks must be set before exec, which returns only when the dialog closes.
    // The ticks do not start a search themselves.
    busca.defineUnidade(porUnidade ? c.gUnidade : QString());
    for (const auto& [par, indice] : marcadas)
        busca.marca(par, indice);
    busca.exec();
    // The caller's field may stand on any window, not only a FormBase: the focus goes back directly.
    if (campo)
        campo->setFocus();
}
} // namespace

void LigaBuscaItem(Contexto& c, QWidget* chamador, QWidget* campo, bool porUnidade,
                   std::vector<std::pair<ParBuscaItem, int>> marcadas, int tecla)
{
    // The binding may outlive the window, and the guarded pointer turns null when the window is
    // destroyed, so the key then does nothing. The context is held by reference and must outlive
    // the binding.
    QPointer<QWidget> janela = chamador;
    LigaTecla(campo, tecla, [&c, janela, porUnidade, marcadas = std::move(marcadas)] {
        if (janela)
            AbreBusca(c, janela, porUnidade, marcadas);
    });
}

void AbreBuscaItem(Contexto& c, QWidget* chamador, bool porUnidade, std::initializer_list<std::pair<ParBuscaItem, int>> marcadas)
{
    // The list is copied into a vector so that direct calls and bound keys share AbreBusca.
    AbreBusca(c, chamador, porUnidade, std::vector<std::pair<ParBuscaItem, int>>(marcadas));
}

} // namespace qor
