/*
 * Builds a modal search over business partners and hands the chosen one back to the screen that
 * opened it. The boxes are gathered into a filter, the query's rows fill a grid, and each grid row
 * carries a record with the plain kind and code beside the formatted cells. Sorting and choosing
 * read that record, not what is displayed. A choice goes into the caller's initial or final pair
 * of boxes, picked from the name of the box the search was opened for, and is followed by an Enter
 * to that box.
 */
#include "slp/pedidos/frmBuscaCFT.h"

#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Db.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// Eleven titles, in the order of the query's columns. The column numbers below, and the centred
// column 4 (Status) in cmdConsultar_Click, depend on this order, so a column added or moved here
// must be changed there too.
const char* const kFormato = "<Tipo|<Código|<Nome Abreviado|<Razão Social|^Status|<Contato|<Telefone|<Celular|<FAX|<CNPJ|<CPF";
constexpr int kColunas = 11;
constexpr int kColunaCnpj = 9;
constexpr int kColunaCpf = 10;
// The record of a listed partner: the kind and the code the choice hands back, and the
// numeric keys the CNPJ and CPF columns sort by.
const QString kTipo = N("Tipo");
const QString kCodigo = N("Codigo");
const QString kChaveCnpj = N("ChaveCnpj");
const QString kChaveCpf = N("ChaveCpf");
// The kind boxes are named after this, numbered from 1.
const QString kCheckTipo = N("CheckTipo");
const char* const kDicaStatus = "Escolha o status de Empresa que deseja consultar";

} // namespace

frmBuscaCFT::frmBuscaCFT(Contexto& c, QWidget* chamador, QWidget* campo, QWidget* pai)
    : DialogoBusca(c, N("frmBuscaCFT"), N("Consulta para Selecionar Cliente, Fornecedor, Transportadora ou Representante"),
                   pai),
      chamador_(chamador), campo_(campo)
{
    resize(960, 520);

    auto* quadroTipo = new QGroupBox(N("Tipo de Empresa"), this);
    auto* lt = new QVBoxLayout(quadroTipo);
    // Same order as slp::TiposParceiro(): filtro() turns box i into entry i of that list, so
    // reordering the labels alone would search for the wrong kind.
    const char* rotulos[] = {"Fornecedores", "Clientes", "Transportadoras", "Representantes", "Outros"};
    for (int i = 0; i < 5; ++i) {
        auto* cb = new QCheckBox(N(rotulos[i]), quadroTipo);
        // eventFilter recognises the kind boxes by this name prefix to give them their shared
        // hint.
        cb->setObjectName(kCheckTipo + QString::number(i + 1));
        cb->installEventFilter(this);
        lt->addWidget(cb);
        tipos_[size_t(i)] = cb;
    }

    auto* quadro = new QGroupBox(N("Selecionar por"), this);
    auto* gq = new QGridLayout(quadro);
    // Takes the member pointer by reference, so one call creates the box, stores it in its member
    // and places it with its label on the given row.
    auto texto = [&](QLineEdit*& e, const char* nome, const char* rotulo, int max, int linha) {
        e = new QLineEdit(quadro);
        e->setObjectName(N(nome));
        e->setMaxLength(max);
        e->installEventFilter(this);
        auto* l = new QLabel(N(rotulo), quadro);
        l->setBuddy(e);
        gq->addWidget(l, linha, 0);
        gq->addWidget(e, linha, 1);
    };
    texto(txtCodigo, "txtCódigo", "Código", 5, 0);
    texto(txtNome, "txtNome", "Nome Abreviado", 20, 1);
    texto(txtRazao, "txtRazão", "Razão Social", 55, 2);
    texto(txtCGC, "txtCGC", "CNPJ", 14, 3);
    texto(txtCPF, "txtCPF", "CPF", 11, 4);
    chkAtivas = new QCheckBox(N("Ativas"), quadro);
    chkAtivas->setObjectName(N("chkStatus0"));
    chkInativas = new QCheckBox(N("Inativas"), quadro);
    chkInativas->setObjectName(N("chkStatus1"));
    auto* st = new QHBoxLayout;
    for (QCheckBox* b : {chkAtivas, chkInativas}) {
        b->setChecked(true);
        b->installEventFilter(this);
        st->addWidget(b);
    }
    st->addStretch(1);
    gq->addLayout(st, 5, 1);
    gq->setColumnStretch(1, 1);

    auto* topo = new QHBoxLayout;
    topo->addWidget(quadroTipo);
    topo->addWidget(quadro, 1);

    montaRodape(topo);
    connect(grade_, &Grade::cliqueCabecalho, this, &frmBuscaCFT::ordena);
    grade_->setColunas(kColunas);
    // Row 0 is the heading; partners start at row 1, which is why escolhe refuses row 0 and
    // terminaGrade looks for more than one row.
    grade_->setLinhas(1);
    grade_->setFormato(N(kFormato));
    // Names the record field these two columns sort by; ordena asks for the numeric sort wherever
    // such a name is set.
    grade_->defineValorColuna(kColunaCnpj, kChaveCnpj);
    grade_->defineValorColuna(kColunaCpf, kChaveCpf);
    // Stays disabled until terminaGrade finds at least one partner row.
    grade_->setEnabled(false);
}

// With no kind ticked the list of kinds stays empty; cmdConsultar_Click avoids that by ticking
// boxes before it calls this.
slp::FiltroParceiros frmBuscaCFT::filtro() const
{
    slp::FiltroParceiros f;
    for (int i = 0; i < 5; ++i)
        if (tipos_[size_t(i)]->isChecked())
            f.tipos << slp::TiposParceiro().at(i);
    f.codigo = txtCodigo->text();
    f.nome = txtNome->text();
    f.razao = txtRazao->text();
    f.cnpj = txtCGC->text();
    f.cpf = txtCPF->text();
    f.ativas = chkAtivas->isChecked();
    f.inativas = chkInativas->isChecked();
    return f;
}

void frmBuscaCFT::cmdConsultar_Click()
{
    Ampulheta a;
    // No kind ticked: every kind, ticked on screen.
    bool algum = false;
    for (QCheckBox* b : tipos_)
        algum = algum || b->isChecked();
    // Must run before filtro() reads the boxes. Disabled boxes are left unticked.
    if (!algum)
        for (QCheckBox* b : tipos_)
            if (b->isEnabled())
                b->setChecked(true);
    Grade& g = *grade_;
    const auto cabecalho = [&] {
        for (int col = 0; col < kColunas; ++col)
            AjustaCelula(g, font(), 0, col, col == 4 ? AlinCentro : AlinEsquerda, g.texto(0, col));
    };
    pesquisa(slp::SqlBuscaParceiros(c_, filtro()), kColunas, N(kFormato), [&](plat::Registros& rs) {
        QStringList v;
        // Shown without the trailing blanks of the fixed-width fields.
        for (int col = 0; col < 9; ++col)
            v << SemBrancosFim(rs.texto(col));
        // Kept unformatted because the sort keys below are made from the same values as the
        // displayed text.
        const QString cgc = rs.texto(9), cpf = rs.texto(10);
        v << slp::FormataCnpj(cgc) << slp::FormataCpf(cpf);
        g.adicionaLinha(v);
        const int linha = g.linhas() - 1;
        // CNPJ has 14 digits, beyond 32 bits, hence the 64-bit keys. A key that is not a number
        // converts to 0, so such rows sort together.
        g.defineRegistro(linha, Registro{{kTipo, v[0]},
                                         {kCodigo, v[1]},
                                         {kChaveCnpj, slp::ChaveCnpj(cgc).toLongLong()},
                                         {kChaveCpf, slp::ChaveCpf(cpf).toLongLong()}});
        // The cells gain a blank on each side for display; the record above keeps the kind and
        // code without them for escolhe.
        for (int col = 0; col < kColunas; ++col)
            AjustaCelula(g, font(), linha, col, col == 4 ? AlinCentro : AlinEsquerda,
                         QLatin1Char(' ') + v[col].trimmed() + QLatin1Char(' '));
    }, cabecalho);
}

void frmBuscaCFT::terminaGrade()
{
    Grade& g = *grade_;
    if (g.linhas() > 1) {
        g.setLinhasFixas(1);
        // Kind, code and short name stay in view while the grid scrolls sideways.
        g.setColunasFixas(3);
        g.setCelulaAtual(1, 0);
        g.setEnabled(true);
        g.show();
        // A search dialog (DialogoBusca), not a FormBase: it moves its focus itself.
        g.setFocus();
    }
}

void frmBuscaCFT::ordena(int coluna)
{
    if (coluna < 0 || coluna >= kColunas)
        return;
    // CNPJ and CPF by the row's numeric key, the other columns by their text.
    grade_->ordena(coluna, alterna_, !grade_->valorColuna(coluna).isEmpty());
    // One flag serves all columns: it flips after each sort, so a click on Código followed by one
    // on Nome Abreviado passes false, then true.
    alterna_ = !alterna_;
}

void frmBuscaCFT::escolhe(int linha)
{
    if (linha <= 0 || linha >= grade_->linhas())
        return;
    const Registro& r = grade_->registro(linha);
    const QString tipo = r.texto(kTipo), codigo = r.texto(kCodigo);
    if (tipo.trimmed().isEmpty() || codigo.trimmed().isEmpty())
        return;
    if (chamador_ && campo_) {
        const QString nome = campo_->objectName();
        // For example, "txtCódigoEmpresaInicial" contains "Ini", so the code goes to that box and
        // the kind to "txtTipoEmpresaInicial", whichever of the two the search was opened from. A
        // name with neither part writes nothing, yet the dialog still closes and the Enter is
        // still sent.
        const QString lado = nome.contains(N("Ini")) ? N("Inicial") : nome.contains(N("Fin")) ? N("Final") : QString();
        if (!lado.isEmpty()) {
            if (auto* e = chamador_->findChild<QLineEdit*>(N("txtCódigoEmpresa") + lado))
                e->setText(codigo);
            if (auto* e = chamador_->findChild<QLineEdit*>(N("txtTipoEmpresa") + lado))
                e->setText(tipo);
        }
    }
    // Closes the search before the Enter is sent; campo_ is a QPointer, null once its box is
    // destroyed, hence the test.
    accept();
    if (campo_)
        EnviaEnter(campo_);
}

bool frmBuscaCFT::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    const std::pair<QWidget*, const char*> dicas[] = {
        {txtCodigo, "Escolha o código que deseja consultar. Use % ou _ para definir filtros"},
        {txtNome, "Escolha o Nome Abreviado que deseja consultar. Use % ou _ para definir filtros"},
        {txtRazao, "Escolha a Razão Social que deseja consultar. Use % ou _ para definir filtros"},
        {txtCGC, "Escolha o CNPJ que deseja consultar. Use % ou _ para definir filtros"},
        {txtCPF, "Escolha o CPF que deseja consultar. Use % ou _ para definir filtros"},
        {chkAtivas, kDicaStatus},
        {chkInativas, kDicaStatus},
        {grade_, "Consultando Empresas. Para escolher clique duas vezes, para ordenar selecione a coluna. F2-Copia seleção"},
    };
    if (e->type() == QEvent::FocusIn && w) {
        QString dica = qobject_cast<QCheckBox*>(w) && w->objectName().startsWith(kCheckTipo)
                           ? N("Escolha o tipo de Empresa que deseja consultar")
                           : QString();
        // An exact match in the table; widgets found neither here nor by the prefix get no hint.
        for (const auto& [alvo, d] : dicas)
            if (alvo == w)
                dica = N(d);
        if (!dica.isEmpty())
            GanhaFoco(w, dica);
    } else if (e->type() == QEvent::FocusOut && w) {
        PerdeFoco(w);
        // The code is normalised on leaving the box, so the filter normally sees the completed
        // code.
        if (w == txtCodigo)
            txtCodigo->setText(slp::CodigoParceiro(txtCodigo->text()));
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter walks the text boxes in this order and ends at the search button; when no step
            // is made, the key goes on to the base class.
            if (AvancaNaCadeia(o, {txtCodigo, txtNome, txtRazao, txtCGC, txtCPF, cmdConsultar}))
                return true;
        }
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return DialogoBusca::eventFilter(o, e);
}

void AbreBuscaCFT(Contexto& c, QWidget* chamador, QWidget* campo)
{
    // Lives on the stack: exec() blocks until the dialog closes, and the choice has been written
    // by then.
    frmBuscaCFT busca(c, chamador, campo, chamador ? chamador->window() : nullptr);
    // Index 1 counts from zero and is "Clientes", the box named with number 2.
    busca.tipo(1)->setChecked(true);
    busca.exec();
}

} // namespace qor
