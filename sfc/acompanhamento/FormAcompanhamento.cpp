/*
 * Builds filter fields whose Enter checks normalise what was typed, runs those checks again before
 * a query, turns the boxes into query values and prints the resulting grid. The field builders
 * note each field's kind in tipos_, and declaraAcompanhamento reads that table to set masks, so
 * they must run on the same form before it. Checks work in two modes: live, as the user moves
 * through the fields, and replayed, when validando() is true and side effects such as filling
 * another box are held back. Status boxes and switches rerun the query through cmdConsultar_Click
 * when a result is on screen.
 */
#include "sfc/acompanhamento/FormAcompanhamento.h"

#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/base/TextoOps.h"
#include "common/quadro/Relatorio.h"
#include "sfc/acompanhamento/ProducaoAplicacao.h"
#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/acompanhamento/TextosRelatorio.h"
#include "common/quadro/CamposConsulta.h"
#include "platform/Mensagens.h"
#include "sfc/acompanhamento/CamposAcompanhamento.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

// Keeps the digits alone, so the slash of a mask drops out: "03/2024" gives "032024", and an
// untouched masked box, whose text is still "/", gives an empty string.
QString Digitos(const QLineEdit* e)
{
    QString d;
    for (const QChar ch : e->text())
        if (ch.isDigit())
            d += ch;
    return d;
}

// A check's refusal as the frame shows it: its box (with or without the warning icon), the
// focus back on the field.
Recusa Recusada(QLineEdit* e, const ChecagemCampo& r)
{
    return Recusa{r.mensagem, e, r.icone ? plat::Icone::Exclamacao : plat::Icone::Nenhum};
}

} // namespace

FormAcompanhamento::FormAcompanhamento(Contexto& c, const QString& nome, const QString& titulo, QWidget* pai)
    : FormConsulta(c, nome, titulo, pai)
{
}

// A status box the form did not create is a null pointer and counts as unticked, so this can be
// called whichever boxes adicionaStatus made.
StatusOP FormAcompanhamento::status() const
{
    const auto marcado = [this](int i) { return chkTipoRec_[i] && chkTipoRec_[i]->isChecked(); };
    return {marcado(0), marcado(1), marcado(2)};
}

// Finds the filter by name and runs its check on this form. Before the declaration exists, for an
// unknown name or for a field without a check, the result is empty, which callers read as
// accepted.
Conferencia FormAcompanhamento::reconfere(const QString& nome)
{
    const DefinicaoConsulta* d = definicao();
    if (!d)
        return {};
    for (const FiltroConsulta& f : d->filtros)
        if (f.nome == nome && f.confere) {
            // The earlier value is put back instead of false because replays nest: the check of a
            // final month calls reconfere for its initial month, and the outer replay must still
            // be in validation mode when the inner one returns.
            const bool antes = validando_;
            validando_ = true;
            Conferencia r = f.confere(*this);
            validando_ = antes;
            return r;
        }
    return {};
}

bool FormAcompanhamento::revalida(const QString& nome)
{
    if (const Conferencia r = reconfere(nome))
        return MostraRecusa(*this, *r);
    return true;
}

// Attaches no check of its own. The kind is recorded like the others, but declaraAcompanhamento
// sets neither mask nor alignment for it.
FiltroConsulta FormAcompanhamento::codigo(const QString& nome, const QString& rotulo, int largura, const QString& dica,
                                          const QString& inicial)
{
    tipos_.insert(nome, TipoCampoAcomp::Codigo);
    return FiltroConsulta::texto(nome, rotulo, largura, dica).valorInicial(inicial);
}

// The check captures field names, not boxes, because the boxes are only rendered later by
// declaraAcompanhamento; each run looks them up again.
FiltroConsulta FormAcompanhamento::data(const QString& nome, const QString& rotulo, const QString& dica,
                                        const QString& parceiroInicial)
{
    tipos_.insert(nome, TipoCampoAcomp::Data);
    // The final date of a pair: an invalid initial date is the initial box's fault.
    return FiltroConsulta::data(nome, rotulo, dica).f2(Fonte::calendario()).conferida([nome, parceiroInicial](FormConsulta& f) {
        // Without a partner the date is judged alone; with one, both boxes go to ConfereDataFinal,
        // which gets one message for an invalid date and another for the pair.
        if (parceiroInicial.isEmpty())
            return ConfereData(f.caixa(nome), kMsgDataInvalidaAcomp);
        return ConfereDataFinal(f.caixa(parceiroInicial), f.caixa(nome), kMsgDataInvalidaAcomp, kMsgDataFinalAcomp);
    });
}

// Month field whose check reads the digits, writes them back as "MM/YYYY" and then looks at up to
// two other boxes: finalSeguinte, which it may fill, and parceiroInicial, which it compares with.
// An empty month that ChecaMes accepts skips both steps.
FiltroConsulta FormAcompanhamento::mes(const QString& nome, const QString& rotulo, const QString& dica,
                                       const QString& parceiroInicial, const QString& finalSeguinte)
{
    tipos_.insert(nome, TipoCampoAcomp::Mes);
    FiltroConsulta fc = FiltroConsulta::texto(nome, rotulo, 7, dica);
    return fc.conferida([nome, parceiroInicial, finalSeguinte](FormConsulta& x) -> Conferencia {
        // The downcast holds only while the filter is run by a FormAcompanhamento; declaring it on
        // another kind of FormConsulta would be undefined behaviour.
        auto& f = static_cast<FormAcompanhamento&>(x);
        QLineEdit* e = f.caixa(nome);
        const ChecagemCampo r = ChecaMes(Digitos(e));
        if (!r.ok)
            return Recusada(e, r);
        // The value comes back as bare digits, so "032024" is shown as "03/2024". An empty value
        // clears the box instead of leaving a lone slash.
        e->setText(r.valor.isEmpty() ? QString() : r.valor.left(2) + QLatin1Char('/') + r.valor.mid(2));
        // Filling in the following month is for live entry only. In a replay it would overwrite a
        // final month the user has since changed, just before the query reads it.
        if (!finalSeguinte.isEmpty() && !r.valor.isEmpty() && !f.validando()) {
            const QString m = MesSeguinte(r.valor);
            f.caixa(finalSeguinte)->setText(m.left(2) + QLatin1Char('/') + m.mid(2));
        }
        // The order of the two months is tested only when both are filled, so a range open at
        // either end passes.
        if (!parceiroInicial.isEmpty() && !r.valor.isEmpty()) {
            QLineEdit* ini = f.caixa(parceiroInicial);
            if (!Digitos(ini).isEmpty()) {
                // The initial month is checked first, so its own refusal is the one reported and
                // the comparison works on an accepted value. Going through reconfere also keeps
                // that check from writing into its finalSeguinte box, which may be this very
                // field.
                if (Conferencia inicial = f.reconfere(parceiroInicial))
                    return inicial;
                if (MesFinalAntes(Digitos(ini), r.valor))
                    return Recusa{kMsgPeriodoFinalMes, e};
            }
        }
        return {};
    });
}

// Week field checked in two stages: ChecaSemana judges the digits, then the form's own look-up
// judges the accepted value. Without a look-up function the first stage decides alone.
FiltroConsulta FormAcompanhamento::semana(const QString& nome, const QString& rotulo, const QString& dica,
                                          std::function<bool(FormAcompanhamento&, const QString&)> consultaSemana)
{
    tipos_.insert(nome, TipoCampoAcomp::Semana);
    return FiltroConsulta::texto(nome, rotulo, 7, dica).conferida([nome, consultaSemana](FormConsulta& x) -> Conferencia {
        auto& f = static_cast<FormAcompanhamento&>(x);
        QLineEdit* e = f.caixa(nome);
        const ChecagemCampo r = ChecaSemana(Digitos(e));
        if (!r.ok)
            return Recusada(e, r);
        e->setText(r.valor.left(2) + QLatin1Char('/') + r.valor.mid(2));
        // Runs in replays as well as live, so a week is looked up again before the query. By now
        // the box already shows the reformatted week, and it keeps that text when the look-up
        // refuses.
        if (consultaSemana && !consultaSemana(f, r.valor))
            return Recusada(e, ChecagemCampo::recusa(kMsgPeriodoSemana, false));
        return {};
    });
}

// The raw text goes to ChecaAno, with no Digitos step, since the year mask has no separator. The
// accepted value is written back, so later reads see the check's form of the year and not the
// typed one.
FiltroConsulta FormAcompanhamento::ano(const QString& nome, const QString& rotulo, const QString& dica)
{
    tipos_.insert(nome, TipoCampoAcomp::Ano);
    return FiltroConsulta::texto(nome, rotulo, 4, dica).conferida([nome](FormConsulta& f) -> Conferencia {
        QLineEdit* e = f.caixa(nome);
        const ChecagemCampo r = ChecaAno(e->text());
        if (!r.ok)
            return Recusada(e, r);
        e->setText(r.valor);
        return {};
    });
}

// Starts at "0" and is only accepted or refused: unlike the month, week and year checks, this one
// never rewrites the box.
FiltroConsulta FormAcompanhamento::dias(const QString& nome, const QString& rotulo, const QString& dica)
{
    tipos_.insert(nome, TipoCampoAcomp::Dias);
    return FiltroConsulta::texto(nome, rotulo, 5, dica).valorInicial(u"0"_s).deNumero().conferida([nome](FormConsulta& f) -> Conferencia {
        QLineEdit* e = f.caixa(nome);
        const ChecagemCampo r = ChecaDias(e->text());
        if (!r.ok)
            return Recusada(e, r);
        return {};
    });
}

// The SQL function is called when the list opens, not when the field is declared, so the query is
// built from the context as it stands at that moment.
FonteConsulta FormAcompanhamento::listaMeses(const QString& titulo, std::function<QString(Contexto&)> sql)
{
    return Fonte::propria([titulo, sql](FormConsulta& f, QLineEdit* campo) {
        // The list writes its code into a box of its own; only a chosen code reaches the field.
        QLineEdit escolha;
        frmGridAll lista(f.ctx(), titulo, sql(f.ctx()), &escolha, &f);
        lista.exec();
        const QString m = MesDaLista(escolha.text());
        // Focus returns to the field even when nothing was chosen. It must come before EnviaEnter,
        // so that a chosen month goes through the field's Enter check with the focus already
        // there, as if typed.
        campo->setFocus();
        if (!m.isEmpty()) {
            campo->setText(m.left(2) + QLatin1Char('/') + m.mid(2));
            EnviaEnter(campo);
        }
    });
}

namespace {

// These names are the keys that tie a field to its box: the declarations below create the boxes
// under them, and validaFamilia, valoresItensEDatas and filtroFamilia fetch them again with
// caixa(). A different spelling in one place would lose the box.
const QString kFamIni = u"txtFamiliaInicial"_s, kFamFim = u"txtFamiliaFinal"_s;
const QString kItemIni = u"txtCódigoItemInicial"_s, kItemFim = u"txtCódigoItemFinal"_s;
const QString kIniIni = u"txtEntregaInicial"_s, kIniFim = u"txtEntregaFinal"_s;
const QString kNecIni = u"txtNecessidadeInicial"_s, kNecFim = u"txtNecessidadeFinal"_s;
const QString kEfeIni = u"txtEfetivacaoInicial"_s, kEfeFim = u"txtEfetivacaoFinal"_s;

} // namespace

// The order of the vector is the Enter order: item range, start dates, need dates. In each date
// pair only the final field names a partner, so the comparison between the two is made once, from
// the final date.
QVector<FiltroConsulta> FormAcompanhamento::itensEDatas()
{
    const FonteConsulta itens = Fonte::propria([](FormConsulta& f, QLineEdit* campo) {
        AbreBuscaItem(f.ctx(), &f, true, {{ParOP, 0}});
        campo->setFocus();
    });
    QVector<FiltroConsulta> r = FaixaDeCodigos(
        {kItemIni, kItemFim, u"Código de Itens"_s, kLargItem,
         u"Informe o Código de Item inicial. F2 - Consulta Itens."_s,
         u"Informe o Código de Item final. F2 - Consulta Itens."_s,
         u"O código do Item inicial deverá ser menor ou igual ao final. Verifique e corrija"_s, true, itens, {}});
    r << data(kIniIni, u"Início da OP"_s, u"Informe a data de início da OP. F2 - Consulta Calendário."_s)
      << data(kIniFim, {}, u"Informe a data de início da OP. F2 - Consulta Calendário."_s, kIniIni)
      << data(kNecIni, u"Necessidade da OP"_s, u"Informe a data de necessidade da OP inicial. F2 - Consulta Calendário."_s)
      << data(kNecFim, {}, u"Informe a data de necessidade da OP final. F2 - Consulta Calendário."_s,
              kNecIni);
    return r;
}

namespace {

const QString kAplIni = u"txtAplicaçãoInicial"_s, kAplFim = u"txtAplicaçãoFinal"_s;

} // namespace

QVector<FiltroConsulta> FormAcompanhamento::aplicacoes()
{
    return FaixaDeCodigos({kAplIni, kAplFim, u"Aplicação"_s, kLargAplicacao,
                           u"Informe a Aplicação inicial. F2 - Consulta Aplicações."_s,
                           u"Informe a Aplicação final. F2 - Consulta Aplicações."_s,
                           u"O código da Aplicação inicial deverá ser menor ou igual ao final. Verifique e corrija"_s, true,
                           Fonte::lista(u"Selecione uma Aplicação"_s, [](Contexto& c) { return SqlAplicacoesComOrdens(c); }),
                           {}});
}

// Needs the fields of aplicacoes() already rendered, since both boxes are used without a null
// test.
std::pair<QString, QString> FormAcompanhamento::faixaAplicacoes() const
{
    return {Pad(caixa(kAplIni)->text(), kLargAplicacao), Pad(caixa(kAplFim)->text(), kLargAplicacao)};
}

QVector<FiltroConsulta> FormAcompanhamento::filtrosFamilia(bool efetivacao)
{
    const FonteConsulta familias =
        Fonte::lista(u"Selecione uma Família de Materiais"_s, [](Contexto& c) { return SqlFamiliasComOrdens(c); });
    QVector<FiltroConsulta> r =
        FaixaDeCodigos({kFamIni, kFamFim, u"Família de Materiais"_s, kLargFamilia,
                        u"Informe a Família de Materiais inicial. F2 - Consulta Famílias de Materiais."_s,
                        u"Informe a Família de Materiais Final. F2 - Consulta Famílias de Materiais."_s,
                        u"O código da família inicial deverá ser menor ou igual ao final. Verifique e corrija"_s, true,
                        familias, {}});
    r += itensEDatas();
    // Forms that stop here have no effectivation boxes. validaFamilia and filtroFamilia use those
    // boxes without a null test, so they suit only forms built with efetivacao true.
    if (!efetivacao)
        return r;
    r << data(kEfeIni, u"Efetivação da OP"_s, u"Informe a data de Efetivação da OP inicial. F2 - Consulta Calendário."_s)
      << data(kEfeFim, {}, u"Informe a data de Efetivação da OP final. F2 - Consulta Calendário."_s, kEfeIni);
    // Registered by name only; limpaFiltros later saves the texts of these two boxes and writes
    // them back after the general clearing.
    mantemNoLimpar(kEfeIni);
    mantemNoLimpar(kEfeFim);
    return r;
}

// Stops at the first refusal, in the order ranges and dates, statuses, effectivation dates, so the
// user has one thing to correct at a time. Call it before filtroFamilia, because it may empty
// boxes that filtroFamilia reads.
bool FormAcompanhamento::validaFamilia()
{
    if (!validaCaixas({kFamIni, kFamFim, kItemIni, kItemFim, kIniIni, kIniFim, kNecIni, kNecFim}) || !checaStatus())
        return false;
    const StatusOP s = status();
    // An order that is merely open does not bring the effectivation dates into play. With only
    // "Abertas" ticked the two boxes are emptied, so dates left from an earlier query do not
    // narrow this one; with "Abertas" and "Encerradas" ticked they are checked and kept.
    if (s.emProcesso || s.encerradas)
        return validaCaixas({kEfeIni, kEfeFim});
    caixa(kEfeIni)->clear();
    caixa(kEfeFim)->clear();
    return true;
}

// Codes are padded to the full item width and dates pass through DigitosData and then DataSql.
// Nothing is checked here, so the boxes should have been validated first.
FiltroItensEDatas FormAcompanhamento::valoresItensEDatas() const
{
    FiltroItensEDatas f;
    f.itemInicial = Pad(caixa(kItemIni)->text(), kLargItem);
    f.itemFinal = Pad(caixa(kItemFim)->text(), kLargItem);
    f.inicioInicial = DataSql(DigitosData(caixa(kIniIni)));
    f.inicioFinal = DataSql(DigitosData(caixa(kIniFim)));
    f.necessidadeInicial = DataSql(DigitosData(caixa(kNecIni)));
    f.necessidadeFinal = DataSql(DigitosData(caixa(kNecFim)));
    return f;
}

FiltroProducaoFamilia FormAcompanhamento::filtroFamilia() const
{
    FiltroProducaoFamilia f;
    // Assigns just the base part of the structure, so the item and date conversions stay in one
    // place; the family's own members are filled in below.
    static_cast<FiltroItensEDatas&>(f) = valoresItensEDatas();
    f.familiaInicial = Pad(caixa(kFamIni)->text(), kLargFamilia);
    f.familiaFinal = Pad(caixa(kFamFim)->text(), kLargFamilia);
    f.efetivacaoInicial = DataSql(DigitosData(caixa(kEfeIni)));
    f.efetivacaoFinal = DataSql(DigitosData(caixa(kEfeFim)));
    f.status = status();
    return f;
}

// The second argument of each column is the key under which linhaProducao stores the value, so the
// two must change together. The percentage is a text column but sorts by the stored number; sorted
// as text, "100" would come before "20".
QVector<ColunaConsulta> FormAcompanhamento::colunasProducao()
{
    using K = ColunaConsulta;
    return {K::numero(u"Produção Prevista"_s, u"Prevista"_s).ordenadaPeloValor(),
            K::numero(u"Produção Realizada"_s, u"Realizada"_s).ordenadaPeloValor(),
            K::texto(u"% de Atendimento"_s, u"Percentual"_s, AlinDireita).ordenadaPeloValor()};
}

// The family goes into the row's record and the item into its cells. The family's description has
// to be in the record, because imprimeProducao takes the group line from registro(linha).
void FormAcompanhamento::defineFamiliaItem(LinhaCalculada& x, const QString& familia, const QString& descricaoFamilia,
                                           const QString& item, const QString& descricao)
{
    x.registro.define(u"Familia"_s, familia);
    x.registro.define(u"DescricaoFamilia"_s, descricaoFamilia);
    x.celulas.insert(u"Produto"_s, item);
    x.celulas.insert(u"Descricao"_s, descricao);
}

// The row function captures this form, so the layout must not outlive it. It is used only for
// detailed lists, where abaixoDoGrupo is true. A description starting at 29 and cut to 55
// characters ends by column 83, clear of the first value at 112.
FormAcompanhamento::LayoutProducao FormAcompanhamento::layoutFamiliaItem(bool detalhado) const
{
    LayoutProducao l;
    l.colunaGrupo = u"Familia"_s;
    l.descricaoGrupo = u"DescricaoFamilia"_s;
    l.colunaTotal = u"Produto"_s;
    l.abaixoDoGrupo = detalhado;
    l.linhaItem = [this](int linha) {
        return LinhaEm({{12, celula(linha, u"Produto"_s)}, {29, celula(linha, u"Descricao"_s).left(55)}});
    };
    return l;
}

// The record keeps all three values as numbers, for sorting; only the percentage also gets a
// ready-made text cell.
LinhaCalculada FormAcompanhamento::linhaProducao(double prevista, double realizada)
{
    LinhaCalculada l;
    l.registro.define(u"Prevista"_s, prevista);
    l.registro.define(u"Realizada"_s, realizada);
    l.registro.define(u"Percentual"_s, PercentualAtendimento(prevista, realizada));
    l.celulas.insert(u"Percentual"_s, TextoPercentual(prevista, realizada));
    return l;
}

// The grand total's percentage is worked out from the two totals, not added up or averaged from
// the rows.
void FormAcompanhamento::imprimeProducao(const LayoutProducao& lay, double prevista, double realizada)
{
    imprimeProducao(lay, {NumeroTela(prevista, 2), NumeroTela(realizada, 2), TextoPercentual(prevista, realizada)});
}

// Prints what the grid holds, row by row from row 1 and in its present order, without running the
// query again. The grid must therefore still show the result the layout was made for.
void FormAcompanhamento::imprimeProducao(const LayoutProducao& lay, const std::array<QString, 3>& totais)
{
    // Each text goes to its own column and width. With the default layout the values take columns
    // 112 to 127, 129 to 144 and 146 to 155, with one blank column between them.
    const auto valores = [&lay](QString& l, const QString& a, const QString& b, const QString& c) {
        const QString t[3] = {a, b, c};
        for (int i = 0; i < 3; ++i)
            ColocaNumero(l, lay.valores[i].first, lay.valores[i].second, t[i]);
    };
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& r) { imprimeCabecalho(r); }, [&](Relatorio& r) {
        QString ultimo;
        for (int linha = 1; linha < grdconsulta()->linhas(); ++linha) {
            const QString grupo = celula(linha, lay.colunaGrupo).trimmed();
            // Room is asked for before the group line is written, so that a group line and its
            // first row stay on the same page.
            r.iniciaLinha(lay.abaixoDoGrupo ? 3 : 2);
            // A group line is printed whenever the code differs from the last one printed, so rows
            // must arrive grouped: families A, A, B give two group lines, while A, B, A would give
            // three.
            if (lay.abaixoDoGrupo && !grupo.isEmpty() && grupo != ultimo) {
                r.escreve(1, LinhaEm({{1, grupo}, {12, registro(linha).texto(lay.descricaoGrupo).left(80)}}));
                r.proximaLinha();
                ultimo = grupo;
            }
            QString l;
            // The "Total" test comes before the item layout because a total row may carry a group
            // code too and would otherwise be laid out as an item.
            if (!lay.abaixoDoGrupo)
                l = LinhaEm({{1, grupo}, {12, celula(linha, u"Descricao"_s).left(80)}});
            else if (celula(linha, lay.colunaTotal).trimmed().startsWith(QLatin1String("Total")))
                l = LinhaEm({{1, celula(linha, lay.colunaTotal).trimmed().left(16)}});
            else if (!grupo.isEmpty())
                l = lay.linhaItem(linha);
            // A row without a group code prints no values. In a detailed list it comes out as a
            // blank line, unless it is a "Total" row, which still shows its caption.
            if (!grupo.isEmpty())
                valores(l, celula(linha, u"Prevista"_s), celula(linha, u"Realizada"_s),
                        celula(linha, u"Percentual"_s));
            r.escreve(1, l);
            r.proximaLinha();
        }
        // Three lines are reserved so that the blank line and the grand total after it are not
        // split between pages.
        r.iniciaLinha(3);
        r.proximaLinha();
        QString total = LinhaEm({{lay.abaixoDoGrupo ? 1 : 12, u"TOTAL GERAL"_s}});
        valores(total, totais[0], totais[1], totais[2]);
        r.escreve(1, total);
        r.proximaLinha();
    });
}

void FormAcompanhamento::declaraAcompanhamento(DefinicaoConsulta d)
{
    // Enter in the last field of the Enter order goes to "&Consultar".
    if (!d.filtros.isEmpty())
        d.filtros.last().focoAposEnter(u"cmdConsultar"_s);
    // The boxes exist only after this call, so the masks have to wait for it; the definition is
    // moved away here, so changes to its filters must come before.
    declara(std::move(d));
    for (auto it = tipos_.cbegin(); it != tipos_.cend(); ++it) {
        QLineEdit* e = caixa(it.key());
        // A builder records its field even if the form then leaves that filter out of the
        // declaration, so a name without a box is simply passed over.
        if (!e)
            continue;
        switch (it.value()) {
        case TipoCampoAcomp::Mes:
        case TipoCampoAcomp::Semana:
            // In a Qt mask "0" allows a digit without requiring one, and the character after the
            // semicolon stands for blanks. The box can thus be left empty or half filled, and it
            // is the field's check that judges it.
            e->setInputMask(u"00/0000; "_s);
            break;
        case TipoCampoAcomp::Ano:
            e->setInputMask(u"0000; "_s);
            break;
        case TipoCampoAcomp::Dias:
            e->setAlignment(Qt::AlignRight);
            break;
        default:
            break;
        }
    }
}

// When both buttons are disabled the focus stays where it is.
void FormAcompanhamento::focoAposUltimo()
{
    if (cmdConsultar()->isEnabled())
        cmdConsultar()->setFocus();
    else if (cmdFim()->isEnabled())
        cmdFim()->setFocus();
}

// Boxes left out through `existe` stay null. `primeiro` must name a box that is created, because
// confereStatus gives that pointer as the place for the focus.
void FormAcompanhamento::adicionaStatus(std::array<bool, 3> padrao, int primeiro, std::array<bool, 3> existe)
{
    statusPadrao_ = padrao;
    primeiroStatus_ = primeiro;
    auto* grupo = new QGroupBox(u"Status da OP"_s, this);
    grupo->setObjectName(u"Frame1"_s);
    auto* l = new QVBoxLayout(grupo);
    const QString rotulos[3] = {u"Abertas"_s, u"Em Processo"_s, u"Encerradas"_s};
    for (int i = 0; i < 3; ++i) {
        if (!existe[i])
            continue;
        chkTipoRec_[i] = new QCheckBox(rotulos[i], grupo);
        chkTipoRec_[i]->setObjectName(u"chkTipoRec%1"_s.arg(i));
        chkTipoRec_[i]->setChecked(padrao[i]);
        l->addWidget(chkTipoRec_[i]);
        // clicked is emitted for a user's click but not by setChecked, so restoring the defaults
        // in limpaFiltros does not start a query.
        connect(chkTipoRec_[i], &QCheckBox::clicked, this, &FormAcompanhamento::chkTipoRec_Click);
        // A replay wants only the verdict on the statuses. In live use the box follows the same
        // route as a click, which also reruns a query already on screen.
        campo(chkTipoRec_[i], u"Informe o(s) status da Op a consultar"_s, [this] {
            if (validando())
                return checaStatus();
            chkTipoRec_Click();
            return false;
        });
    }
    QGridLayout* g = grupos();
    // Frames are set side by side. An empty QGridLayout already reports one column, so without the
    // count() test the first frame would land in column 1 instead of 0.
    g->addWidget(grupo, 0, g->count() == 0 ? 0 : g->columnCount(), Qt::AlignTop | Qt::AlignLeft);
}

// The default is stored for limpaFiltros and the optional focus target for reconsulta_Click, both
// keyed by the button, which must live as long as the form uses these lists.
void FormAcompanhamento::adicionaReconsulta(QAbstractButton* b, bool padrao, QWidget* focoSemResultado)
{
    reconsultas_.append({b, padrao});
    if (focoSemResultado)
        focosReconsulta_.insert(b, focoSemResultado);
    connect(b, &QAbstractButton::clicked, this, &FormAcompanhamento::reconsulta_Click);
}

std::array<QRadioButton*, 3> FormAcompanhamento::adicionaOpcoes(const QString& nome, const QString& titulo,
                                                                const std::array<QString, 3>& legendas,
                                                                const std::array<QString, 3>& dicas, int padrao,
                                                                QWidget* focoSemResultado)
{
    std::array<QRadioButton*, 3> r{};
    auto* grupo = new QGroupBox(titulo, this);
    grupo->setObjectName(nome);
    auto* l = new QVBoxLayout(grupo);
    for (int i = 0; i < 3; ++i) {
        r[i] = new QRadioButton(legendas[i], grupo);
        r[i]->setObjectName(u"optResumo%1"_s.arg(i));
        // Radio buttons with the same parent are exclusive by default in Qt, so the frame holds
        // the three together without a button group.
        r[i]->setChecked(i == padrao);
        l->addWidget(r[i]);
        campo(r[i], dicas[i]);
        adicionaReconsulta(r[i], i == padrao, focoSemResultado);
    }
    QGridLayout* g = grupos();
    g->addWidget(grupo, 0, g->count() == 0 ? 0 : g->columnCount(), Qt::AlignTop | Qt::AlignLeft);
    return r;
}

int FormAcompanhamento::Escolhida(const std::array<QRadioButton*, 3>& opcoes, int padrao)
{
    for (int i = 0; i < 3; ++i)
        if (opcoes[i] && opcoes[i]->isChecked())
            return i;
    return padrao;
}

QCheckBox* FormAcompanhamento::adicionaDetalhado()
{
    return adicionaMarca(u"chkDetalhado"_s, u"Detalhado por Item"_s);
}

QCheckBox* FormAcompanhamento::adicionaMarca(const QString& nome, const QString& legenda)
{
    auto* c = new QCheckBox(legenda, this);
    c->setObjectName(nome);
    // rowCount() gives the next free row, so each further check box goes below the earlier ones,
    // across three columns.
    filtros()->addWidget(c, filtros()->rowCount(), 0, 1, 3);
    adicionaReconsulta(c, false);
    return c;
}

Conferencia FormAcompanhamento::confereStatus() const
{
    if (!status().algum())
        return Recusa{kMsgUmStatusAcomp, chkTipoRec_[primeiroStatus_]};
    return {};
}

bool FormAcompanhamento::checaStatus()
{
    return ValidacaoDe(*this, [this] { return confereStatus(); })();
}

// The check comes first: unticking the last status shows the refusal and leaves the result on
// screen without a new query.
void FormAcompanhamento::chkTipoRec_Click()
{
    if (!checaStatus())
        return;
    if (!validando() && resultadoNaTela())
        cmdConsultar_Click();
}

void FormAcompanhamento::reconsulta_Click()
{
    if (validando())
        return;
    // sender() is set only while a signal is being delivered. When this method is called directly
    // it is null, no focus target is found, and the focus moves on through focoAposUltimo.
    if (resultadoNaTela())
        cmdConsultar_Click();
    else if (QWidget* w = focosReconsulta_.value(qobject_cast<QAbstractButton*>(sender())))
        w->setFocus();
    else
        focoAposUltimo();
}

bool FormAcompanhamento::validaFiltros()
{
    // A form's own validation replaces everything below, the status check included, so it has to
    // call checaStatus itself if it needs it, as validaFamilia does.
    if (definicao() && definicao()->validaFiltros)
        return definicao()->validaFiltros(*this);
    validando_ = true;
    bool ok = validaCampos();
    validando_ = false;
    // A form without status boxes skips the check, because status() would report none ticked and
    // every query would be refused.
    return ok && (!chkTipoRec_[0] && !chkTipoRec_[1] && !chkTipoRec_[2] ? true : checaStatus());
}

void FormAcompanhamento::limpaFiltros()
{
    QHash<QString, QString> guardados;
    // The texts to keep are read before the base class clears the boxes and written back
    // afterwards; names without a box are ignored.
    for (const QString& n : mantidos_)
        if (QLineEdit* e = caixa(n))
            guardados.insert(n, e->text());
    FormConsulta::limpaFiltros();
    for (auto it = guardados.cbegin(); it != guardados.cend(); ++it)
        caixa(it.key())->setText(it.value());
    validando_ = true;
    for (int i = 0; i < 3; ++i)
        if (chkTipoRec_[i])
            chkTipoRec_[i]->setChecked(statusPadrao_[i]);
    // For a group of options, ticking the default unticks its siblings: with option 2 chosen and 0
    // the default, setting 0 clears 2, and the later false values change nothing.
    for (const auto& [b, padrao] : reconsultas_)
        b->setChecked(padrao);
    validando_ = false;
}

} // namespace qor::sfc
