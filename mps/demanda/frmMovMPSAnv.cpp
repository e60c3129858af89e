/*
 * Runs the virtual stock query and serves as the base for screens that differ from it only by a
 * Variante, a set of hooks and texts. The constructor stores the variant, and declaraVariante
 * builds the shared ranges, lets the variant add its own filters and options, then wires
 * validation, rows, pop-up and report to it. A query copies the boxes into faixas_ and analyses
 * one family per step, adding each part to resultado_ while Linhas turns it into grid rows. The
 * report walks those rows in order and remembers the last code printed in grupoImpresso.
 */
#include "mps/demanda/frmMovMPSAnv.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "mps/demanda/AnaliseDemanda.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace demanda;

namespace {

// Joined with a number to give an option's name, so "optOpção" and 2 make "optOpção2".
const QString kOpcao = u"optOpção"_s;
const QString kCaixaFamiliaFinal = u"txtFamiliaFinal"_s;
const QString kCaixaFamiliaInicial = u"txtFamiliaInicial"_s;
const QString kPlanejadorFinal = u"txtPlanejadorFinal"_s;
const QString kPlanejadorInicial = u"txtPlanejadorInicial"_s;
const QString kProcedenciaFinal = u"txtProcedenciaFinal"_s;
const QString kProcedenciaInicial = u"txtProcedenciaInicial"_s;
const QString kCaixaProdutoFinal = u"txtProdutoFinal"_s;
const QString kCaixaProdutoInicial = u"txtProdutoInicial"_s;

QString S(const char* t) { return QString::fromUtf8(t); }
const QColor kVermelho(255, 0, 0);
const QString kData = S("txtEntregaFinal");
const QString kNegativo = S("chkOpção0");
const QString kPositivo = S("chkOpção1");
const QString kSemRestricao = S("optOpção0");
const QString kExplosao = S("chkExplosão");
const QString kPrazoIni = S("txtLeadTimeInicial");
const QString kPrazoFim = S("txtLeadTimeFinal");
const QString kMsgPrazo = S("Número de dias inválido, formato incorreto.");
const QString kDicaEstrutura = S("Lista os componentes do 1º nível da estrutura do item informado");

// The movements of a row and where the report prints them.
const QVector<CampoRelatorio> kValores{{S("Anterior"), 23, 17}, {S("Disponivel"), 41, 17}, {S("Recebimento"), 59, 15},
                                       {S("Compras"), 75, 15},  {S("Producao"), 91, 15},    {S("Reserva"), 107, 15},
                                       {S("Vendas"), 123, 15},  {S("Final"), 139, 17}};

// Values and kValores are matched by position, so both must keep the same order and length. The
// record is taken by value, which lets one base record serve every date of an item.
Registro Valores(Registro r, const Movimentos& m)
{
    const double v[] = {m.anterior, m.disponivel, m.recebimento, m.compras, m.producao, m.reserva, m.vendas, m.final};
    for (int i = 0; i < kValores.size(); ++i)
        r.define(kValores[i].campo, v[i]);
    return r;
}

// Each family: its heading, its items (dated rows and the item's total row, or one row per
// item), a blank row between items, the family's total and a blank row. Only the rows of an
// item keep "Item" in their record (they open the pop-up).
QVector<LinhaCalculada> Linhas(const ResultadoEstoque& resultado, bool porData)
{
    QVector<LinhaCalculada> r;
    for (const FamiliaEstoque& fam : resultado.familias) {
        const QString familia = SemBrancosFim(fam.familia), descricaoFam = SemBrancosFim(fam.descricao);
        LinhaCalculada cabeca;
        cabeca.celulas = {{S("Codigo"), familia}, {S("Descricao"), descricaoFam}};
        cabeca.negrito = true;
        r << cabeca;
        for (int i = 0; i < fam.itens.size(); ++i) {
            const ItemEstoque& it = fam.itens[i];
            const QString item = SemBrancosFim(it.item);
            // Shared by all rows of the item. "Item" is what makes a row open the pop-up, and the
            // total rows below are built without it.
            const Registro base{{S("Codigo"), item}, {S("Item"), item}, {S("Descricao"), SemBrancosFim(it.descricao)},
                                {S("Procedencia"), SemBrancosFim(it.procedencia)}};
            if (porData) {
                for (const DataEstoque& d : it.datas) {
                    Registro rd = Valores(base, d.m);
                    rd.define(S("Data"), d.data);
                    r << LinhaCalculada(rd);
                    if (d.m.anterior < 0)
                        r.last().coresTexto.insert(S("Anterior"), kVermelho);
                    if (d.m.final < 0)
                        r.last().coresTexto.insert(S("Final"), kVermelho);
                }
                // Carries the item's code but no description or origin. In the report the code
                // equals the group already printed, so only the figures appear under the dated
                // rows.
                LinhaCalculada total(Valores({{S("Codigo"), item}}, it.total), true);
                total.celulas.insert(S("Data"), S("TOTAL"));
                if (it.total.anterior < 0)
                    total.coresTexto.insert(S("Anterior"), kVermelho);
                r << total;
            } else {
                // "Data" stays empty on purpose: the report of the critical items tells an item
                // from a family total by that cell.
                r << LinhaCalculada(Valores(base, it.total));
                if (it.total.final < 0)
                    r.last().coresTexto.insert(S("Final"), kVermelho);
            }
            // Three items get two blank rows. The one after the last item is left out because the
            // family total follows directly.
            if (i + 1 < fam.itens.size())
                r << LinhaCalculada();
        }
        LinhaCalculada total(Valores({{S("Codigo"), familia}, {S("Descricao"), descricaoFam}}, fam.total), true);
        total.celulas.insert(S("Data"), S("TOTAL"));
        // The previous balance has a column only with dated rows, so its colour is set only then.
        if (porData && fam.total.anterior < 0)
            total.coresTexto.insert(S("Anterior"), kVermelho);
        r << total << LinhaCalculada();
    }
    return r;
}

// A lead-time box: one to four digits, written back as four ("12" -> "0012"). A blank box gets
// `vazio` ("0", "9999") and passes; on its own Enter (not when the whole filter is checked, nor
// `comoValidacao`) the box keeps the focus, so the user sees the value it took.
Conferencia ConferePrazo(FormConsulta& f, const QString& nome, int vazio, bool comoValidacao = false)
{
    QLineEdit* caixa = f.caixa(nome);
    if (caixa->text().trimmed().isEmpty()) {
        // The default is written even when the box is about to be refused, so the next Enter finds
        // a filled box and goes on.
        caixa->setText(QString::number(vazio));
        // While the whole filter is being checked a refusal would stop the query, so a blank box
        // passes with its default.
        if (f.emValidacao() || comoValidacao)
            return {};
        return Recusa{QString(), caixa}; // no box: the focus stays
    }
    // No value means the text is not a valid number of days. The box then keeps what was typed,
    // for the user to correct.
    const std::optional<int> dias = PrazoDigitado(caixa->text(), vazio);
    if (!dias)
        return Recusa{kMsgPrazo, caixa};
    caixa->setText(QString::number(*dias).rightJustified(4, QLatin1Char('0')));
    return {};
}


// Tells whether a variant has already placed an option in one of its own groups, so that
// declaraVariante does not declare the same name twice.
bool marcaDeclarada(const DefinicaoConsulta& d, const QString& nome)
{
    for (const GrupoConsulta& g : d.grupos)
        for (const OpcaoConsulta& o : g.opcoes)
            if (o.nome == nome)
                return true;
    return false;
}

// Today by the server's clock, year first. In this form comparing texts gives the order of dates:
// "20240315" comes before "20240401".
QString Hoje(Contexto& c) { return DataServidor(c).date().toString(u"yyyyMMdd"_s); }

// The limit date and the balance selection of the virtual stock.
frmMovMPSAnv::Variante EstoqueVirtual()
{
    frmMovMPSAnv::Variante v;
    v.nome = S("frmMovMPSAnv");
    v.titulo = S("Analise de Estoque Virtual");
    v.membro = S("frmGridSel3");
    v.tituloMenu = frmMovMPSAnv::tituloMenu();
    v.filtros = [](DefinicaoConsulta& d) {
        FiltroConsulta data = DataFiltro(kData, S("Data Limite"), S("Informe a data limite para consulta. F2 - Consulta Calendário."),
                                         {kMsgDataInvalidaFormato, kMsgDataFinalMenor, true});
        // The filter's own date check is copied before conferida installs the one below, which
        // calls the copy first and adds its rule only if that passes.
        const auto propria = data.confere;
        d.filtros += data.focoAposEnter(S("cmdConsultar")).conferida([propria](FormConsulta& f) -> Conferencia {
            if (Conferencia r = propria(f))
                return r;
            // A stock restriction needs a limit of today or later. If today is "20240315", then
            // "20240314" is refused and "20240315" passes; without a restriction past dates are
            // accepted.
            if (!f.marcado(kSemRestricao) && f.valores()[kData] < Hoje(f.ctx()))
                return Recusa{S("Para a opção selecionada a data deverá ser igual ou maior a hoje."), f.caixa(kData)};
            return {};
        });
        const QString dica = S("Selecione a opção a consultar");
        // The structure option sits under the balance boxes (the screen fits 1280 pixels).
        d.grupos = {GrupoConsulta::marcas(S("fraSaldo"), S("Saldo Final"),
                                          {{kNegativo, S("Negativo"), true},
                                           {kPositivo, S("Positivo"), true},
                                           {kExplosao, S("Estrutura do Produto\nno 1º nível"), false, kDicaEstrutura}},
                                          dica)
                        .ocupando(3),
                    GrupoConsulta::opcoesDe(S("fraSelecao"), S("Seleção por Saldo Final"),
                                            {{kSemRestricao, S("Sem restrição"), true},
                                             {S("optOpção2"), S("Maior que Estoque Máximo")},
                                             {S("optOpção3"), S("Menor que Estoque Mínimo")},
                                             {S("optOpção4"), S("Ponto de Ressuprimento")}},
                                            dica)
                        .ocupando(4)};
    };
    v.confere = [](frmMovMPSAnv& f) -> Conferencia {
        // The structure box shares the group with the two balance boxes but selects no balance, so
        // ticking it alone is not enough.
        if (!f.marcado(kNegativo) && !f.marcado(kPositivo))
            return Recusa{S("Pelo menos uma opção deverá ser escolhida"), f.marca(kNegativo)};
        return {};
    };
    v.analisa = [](frmMovMPSAnv& f, const FaixasItens& faixas) {
        FiltrosEstoqueVirtual k;
        k.faixas = faixas;
        k.dataLimite = f.valores()[kData];
        k.negativo = f.marcado(kNegativo);
        k.positivo = f.marcado(kPositivo);
        // The number of each SelecaoSaldo value is also the number in its option's name, so the
        // enum and the names must change together. With no restriction none of them matches and
        // the selection keeps its default.
        for (const SelecaoSaldo s : {SelecaoSaldo::AcimaDoMaximo, SelecaoSaldo::AbaixoDoMinimo, SelecaoSaldo::PontoRessuprimento})
            if (f.marcado(kOpcao + QString::number(int(s))))
                k.selecao = s;
        return AnalisaEstoqueVirtual(f.ctx(), k);
    };
    // Each item row of this screen is one date, and that date goes with the item to the pop-up.
    v.data = [](frmMovMPSAnv&, const Registro& r) { return DataTela(r.texto(S("Data"))); };
    v.titulo2 = [](const frmMovMPSAnv&) { return S("ANALISE DE ESTOQUE VIRTUAL"); };
    v.linhasFiltro = [](const frmMovMPSAnv& f) {
        const FaixasItens& k = f.faixas();
        const bool neg = f.marcado(kNegativo), pos = f.marcado(kPositivo);
        QString opcao = S(" SEM RESTRIÇÕES");
        const char* textos[] = {" ACIMA DO ESTOQUE MÁXIMO", " MENOR QUE O ESTOQUE MÍNIMO", " MENOR QUE O PONTO DE RESSUPRIMENTO"};
        // The options are numbered 2 to 4 and the texts 0 to 2, hence the shift: option 3 takes
        // textos[1], the minimum stock.
        for (int i = 2; i <= 4; ++i)
            if (f.marcado(kOpcao + QString::number(i)))
                opcao = S(textos[i - 2]);
        // With the structure option both ends of the range hold the same item, so one code is
        // printed instead of a range.
        const QString produto = k.estrutura ? S("ESTRUTURA DO PRODUTO (1º NÍVEL): ") + k.itemIni
                                            : S("PRODUTO     DE: ") + f.faixa(kCaixaProdutoInicial, kCaixaProdutoFinal);
        return QStringList{
            Posiciona({{1, S("DATA LIMITE: ") + DataBarras(f.valores()[kData])},
                      {35, S("FAMÍLIA DE MATERIAIS DE: ") + f.faixa(kCaixaFamiliaInicial, kCaixaFamiliaFinal)},
                      {92, produto}}),
            Posiciona({{35, S("PLANEJADOR           DE: ") + f.faixa(kPlanejadorInicial, kPlanejadorFinal)},
                      {92, S("PROCEDÊNCIA DE: ") + f.faixa(kProcedenciaInicial, kProcedenciaFinal)}}),
            S("SELEÇÃO DE SALDO: ") + (neg && pos ? S(" TODOS") : neg ? S(" NEGATIVO") : S(" POSITIVO")) + opcao};
    };
    v.titulos = {S("FAMÍLIA DE MATERIAIS/DESCRIÇÃO"), Posiciona({{1, S("CÓDIGO DE ITEM   DESCRIÇÃO")}, {74, S("PROCEDÊNCIA")}}),
                 S("           DATA          SALDO ANTERIOR        DISPONÍVEL     RECEBIMENTO         COMPRAS        PRODUÇÃO"
                   "         RESERVA          VENDAS       SALDO FINAL")};
    // A group line when the first column changes (an item continued on a new page has none),
    // then the row's values.
    v.linhas = [](frmMovMPSAnv& f, int l) {
        QStringList r;
        const QString codigo = f.celula(l, S("Codigo"));
        // Row 2 is the first one printed. A trimmed code can never equal a line break, so the
        // first row prints its group line whatever an earlier printing left behind.
        if (l == 2)
            f.grupoImpresso = S("\n");
        // An item with two dates and a total gives one group line and three lines of figures. The
        // code is remembered across calls, so the rows must be asked for in order.
        if (codigo.trimmed() != f.grupoImpresso) {
            r << Posiciona({{1, codigo}, {18, f.celula(l, S("Descricao"))}, {74, f.celula(l, S("Procedencia"))}});
            f.grupoImpresso = codigo.trimmed();
        }
        QString valores = f.linhaImpressa(l, kValores);
        // The date, or "TOTAL", goes in at column 12, ahead of the first value at column 23.
        Coloca(valores, 12, f.celula(l, S("Data")));
        return r << SemBrancosFim(valores);
    };
    return v;
}

} // namespace

frmMovMPSAnv::frmMovMPSAnv(Contexto& c, QWidget* pai) : frmMovMPSAnv(c, EstoqueVirtual(), pai) {}

// The variant is copied into variante_ before anything is declared. The parameter may be a
// temporary that ends with the constructor, so callbacks that run later must use the member.
frmMovMPSAnv::frmMovMPSAnv(Contexto& c, const Variante& v, QWidget* pai)
    : FormConsulta(c, v.nome, v.titulo, pai), variante_(v)
{
    declaraVariante(v);
}

// Takes the texts now in the boxes. "A" and "B" give "A ATÉ B ", where the last blank keeps the
// range apart from what is printed next.
QString frmMovMPSAnv::faixa(const QString& ini, const QString& fim) const
{
    return caixa(ini)->text() + S(" ATÉ ") + caixa(fim)->text() + S(" ");
}

FaixasItens frmMovMPSAnv::faixasDosFiltros() const
{
    const ValoresFiltro v = valores();
    FaixasItens k;
    // Each code is padded to the width of its own field, so short codes are compared and passed on
    // in full length.
    k.familiaIni = Pad(v[kCaixaFamiliaInicial], kLargFamilia);
    k.familiaFim = Pad(v[kCaixaFamiliaFinal], kLargFamilia);
    k.itemIni = Pad(v[kCaixaProdutoInicial], kLargItem);
    k.itemFim = Pad(v[kCaixaProdutoFinal], kLargItem);
    k.planejadorIni = Pad(v[kPlanejadorInicial], kLargPlanejador);
    k.planejadorFim = Pad(v[kPlanejadorFinal], kLargPlanejador);
    k.procedenciaIni = Pad(v[kProcedenciaInicial], kLargProcedencia);
    k.procedenciaFim = Pad(v[kProcedenciaFinal], kLargProcedencia);
    // Text that gives no number of days falls back to the widest range, 0 at the start and
    // kPrazoMaximo at the end.
    k.prazoIni = PrazoDigitado(v[kPrazoIni], 0).value_or(0);
    k.prazoFim = PrazoDigitado(v[kPrazoFim], kPrazoMaximo).value_or(kPrazoMaximo);
    // The structure is exploded for a single item only. The padded codes are compared, so trailing
    // blanks make no difference.
    k.estrutura = marcado(kExplosao) && k.itemIni == k.itemFim;
    return k;
}

// Order matters: shared filters, the variant's additions, the structure option if still absent,
// then the callbacks, and declara at the end. The parameter v is read only while declaring;
// whatever runs later goes through variante_.
void frmMovMPSAnv::declaraVariante(const Variante& v)
{
    DefinicaoConsulta d;
    const auto lista = [](const char* titulo, QString (*sql)(Contexto&)) { return Fonte::lista(S(titulo), sql); };
    const auto dica = [](const char* t, const char* q) { return S(t).arg(S(q)); };
    d.filtros = FaixaDeCodigos({kCaixaFamiliaInicial, kCaixaFamiliaFinal, S("Família de Materiais"), kLargFamilia,
                                dica("Informe o Código da Família de Materiais %1. F2 - Consulta Famílias de Materiais.", "inicial"),
                                dica("Informe o Código da Família de Materiais %1. F2 - Consulta Famílias de Materiais.", "final"),
                                S("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"), true,
                                lista("Selecione uma Família de Materiais", &SqlFamiliasEstoqueVirtual), {}});
    // Items are found through the search window instead of a plain selection list like the other
    // codes.
    const FonteConsulta item = Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParEstqVirtual, 0}}); });
    d.filtros += FaixaDeCodigos({kCaixaProdutoInicial, kCaixaProdutoFinal, S("Código do Item"), kLargItem,
                                 S("Informe o Código de Item inicial, para consultar a estrutura do 1º nível informe o mesmo código"
                                   " inicial e final. F2 - Consulta Itens."),
                                 S("Informe o Código de Item final. F2 - Consulta Itens."),
                                 S("Código do Item inicial deverá ser menor que o final. Verifique e corrija"), false, item, {}});
    d.filtros += FaixaDeCodigos({kPlanejadorInicial, kPlanejadorFinal, S("Planejador"), kLargPlanejador,
                                 dica("Informe o código do Planejador %1, F2- Consulta códigos de Planejadores.", "Inicial"),
                                 dica("Informe o código do Planejador %1, F2- Consulta códigos de Planejadores.", "Final"),
                                 S("O Código do Planejador inicial deverá ser menor que a final. Verifique e corrija"), false,
                                 Fonte::lista(S("Selecione um Planejador"), [](Contexto&) {
                                     // Limits the list to the planners among the entries of this
                                     // view. Sorting by 1 means by the first column, the code.
                                     return S("SELECT VIEWDETMATR.CODIGO AS CODIGO, VIEWDETMATR.NOMEABREV AS NOME FROM VIEWDETMATR"
                                              " WHERE TIPO = 'PLNJ' ORDER BY 1");
                                 }),
                                 {}});
    d.filtros += FaixaDeCodigos({kProcedenciaInicial, kProcedenciaFinal, S("Procedência"), kLargProcedencia,
                                 dica("Informe o código de Procedência %1, F2- Consulta códigos de Procedência.", "Inicial"),
                                 dica("Informe o código de Procedência %1, F2- Consulta códigos de Procedência.", "Final"),
                                 S("O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija"), false,
                                 Fonte::lista(S("Selecione uma Procedência"), [](Contexto&) {
                                     return S("SELECT APROC_CODIGO AS CODIGO, APROC_DESCRICAO AS NOME FROM GRLAPROC ORDER BY 1");
                                 }),
                                 {}});
    d.filtros += FiltroConsulta::texto(kPrazoIni, S("Lead-Time"), 4, S("Informe o número de dias inicial"))
                     .valorInicial(S("0"))
                     .conferida([](FormConsulta& f) { return ConferePrazo(f, kPrazoIni, 0); });
    d.filtros += FiltroConsulta::texto(kPrazoFim, {}, 4, S("Informe o número de dias final"))
                     .valorInicial(S("9999"))
                     .conferida([](FormConsulta& f) -> Conferencia {
                         // The final box is checked first, and the first refusal ends the check,
                         // so the comparison below only ever sees two valid numbers.
                         if (Conferencia r = ConferePrazo(f, kPrazoFim, kPrazoMaximo))
                             return r;
                         // The first one again, as the whole filter checks it.
                         if (Conferencia r = ConferePrazo(f, kPrazoIni, 0, true))
                             return r;
                         // Compared as numbers because the texts may differ in length: a blank
                         // start holds "0" while a typed end holds "0030". Equal values pass.
                         if (f.caixa(kPrazoIni)->text().toInt() > f.caixa(kPrazoFim)->text().toInt())
                             return Recusa{S("Número de dias inicial maior que número de dias final."), f.caixa(kPrazoFim)};
                         return {};
                     });
    // Must come after the shared filters, which the variant may change, and before any group is
    // added, since both variants assign d.grupos and would wipe out earlier entries.
    v.filtros(d);
    if (!marcaDeclarada(d, kExplosao))
        d.grupos << GrupoConsulta::marca(kExplosao, S("Estrutura do Produto\nno 1º nível"), kDicaEstrutura);
    // The structure option needs one item; checked even after another filter failed.
    d.validaFiltros = [this](FormConsulta& f) {
        // The variant's own check runs only if the declared filters passed, so the user gets one
        // message at a time from these two.
        bool ok = f.validaDeclarados();
        if (ok && variante_.confere)
            if (const Conferencia r = variante_.confere(*this))
                ok = MostraRecusa(f, *r);
        QAbstractButton* estrutura = f.marca(kExplosao);
        if (estrutura->isChecked() && Pad(f.caixa(kCaixaProdutoInicial)->text(), kLargItem) !=
                                          Pad(f.caixa(kCaixaProdutoFinal)->text(), kLargItem)) {
            // The box is cleared before the refusal is shown, so a second attempt goes ahead as an
            // ordinary range unless the user ticks it again.
            estrutura->setChecked(false);
            return MostraRecusa(f, {S("Para selecionar esta opção o código do produto inicial deverá ser o mesmo do final. Verifique e corrija"),
                                    estrutura});
        }
        return ok;
    };
    // Family by family (the rows' first order): the first family shows while the others are read.
    d.linhasEmPassos = [this](FormConsulta&) -> ParteLinhas {
        // The ranges are fixed once per query. Later steps work from this copy, so edits in the
        // boxes do not mix two queries, and the old result is dropped before the first family
        // arrives.
        faixas_ = faixasDosFiltros();
        resultado_ = {};
        auto familias = std::make_shared<const QStringList>(FamiliasDasFaixas(ctx(), faixas_));
        // The closure carries its own position and shares ownership of the family list, so both
        // outlive this call. A new query gets a new closure that starts at 0.
        return [this, familias, proxima = qsizetype(0)](int, QVector<LinhaCalculada>& linhas) mutable {
            if (proxima >= familias->size())
                return false;
            FaixasItens faixas = faixas_;
            // Both ends are set to the same family, which narrows this step to it and leaves the
            // other ranges as they were.
            faixas.familiaIni = faixas.familiaFim = familias->at(proxima++);
            const ResultadoEstoque parte = variante_.analisa(*this, faixas);
            linhas += Linhas(parte, variante_.porData);
            resultado_.familias += parte.familias;
            resultado_.comandos += parte.comandos;
            // The answer tells whether more families remain, not whether rows were added. With
            // three families the calls give true, true and false, and the third still adds its
            // rows.
            return proxima < familias->size();
        };
    };
    const auto numero = [](const char* titulo, const char* campo, const char* segundo) {
        return ColunaConsulta::numero(S(titulo), S(campo), 3).sobTitulo(S(segundo));
    };
    d.colunas = {ColunaConsulta::texto(S("Família"), S("Codigo")).sobTitulo(S("Produto")),
                 v.porData ? ColunaConsulta::data(S("Data"), S("Data")) : ColunaConsulta::texto(S("Total"), S("Data")),
                 ColunaConsulta::texto(S("Descrição"), S("Descricao")),
                 ColunaConsulta::texto(S("P"), S("Procedencia"))};
    // Follows porData like the second column, which shows "Data" in both forms: as a date, or as
    // text that holds only the family's "TOTAL".
    if (v.porData)
        d.colunas << numero("Saldo", "Anterior", "Anterior");
    d.colunas << numero("Quantidade", "Disponivel", "Disponível") << numero("Quantidade", "Recebimento", "Recebimento")
              << numero("Quantidade", "Compras", "Compras") << numero("Quantidade", "Producao", "Produção")
              << numero("Quantidade", "Reserva", "Reserva") << numero("Quantidade", "Vendas", "Vendas")
              << numero("Saldo", "Final", "Final");
    // Headings, items and totals depend on their order. Sorting by a column would separate them
    // and break the group lines of the report.
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 2;
    d.colunaInicial = 1;
    d.dicaGrade = S("Consultando conforme parâmetros solicitados. Selecione o item para opções de consulta/atualização. F2-Copia seleção");
    d.minimoExportacao = 3;
    d.detalhe.executa = [this](FormConsulta&, const Registro& r, const QString&) -> Conferencia {
        // Only item rows carry "Item"; headings, totals and blank rows are accepted without doing
        // anything. The pop-up and its date both come from the variant.
        if (r.contem(S("Item")))
            abreSelecao(*this, variante_.membro,
                        {Pad(r.texto(S("Item")), kLargItem), r.texto(S("Descricao")), variante_.data(*this, r)});
        return {};
    };
    d.relatorio.captionMenu = v.tituloMenu;
    d.relatorio.tituloDe = [this](const FormConsulta&) { return variante_.titulo2(*this); };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) { return variante_.linhasFiltro(*this); };
    d.relatorio.titulosDe = [this](const FormConsulta&) { return variante_.titulos; };
    // Has to agree with the row number 2 at which the variant's line hook resets the printed
    // group.
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    // The report hands over a const form, but the hook changes grupoImpresso, so it is given *this
    // instead.
    d.relatorio.linhas = [this](const FormConsulta&, int l) { return variante_.linhas(*this, l); };
    // Comes last because the definition is moved away.
    declara(std::move(d));
}

} // namespace qor
