/*
 * Builds a consultation window over production orders whose actions release or un-release them.
 * The constructor fills one DefinicaoConsulta with filters, query, columns and actions and hands
 * it to declara; the lambdas stored in it do the work later, with the context and rows they are
 * given. Filtro turns the boxes into the same FiltroEfetivacao for the list's query and for the
 * range date change. An order's state comes from its Efetivacao text, which decides what the
 * column shows, how it sorts and which way a write goes.
 */
#include "sfc/manutencao/frmMovSFCEop.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "sfc/manutencao/ConsultasOrdens.h"
#include "sfc/manutencao/Efetivacao.h"
#include "sfc/manutencao/frmMovSFCAnO.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ManutencaoOP;

namespace {

// The click methods in the header spell these three names out as literals, so a renamed button has
// to change in both places.
const QString kBotaoAbrir = u"cmdAbrir"_s;
const QString kBotaoAntecipa = u"cmdAntecipa"_s;
const QString kBotaoEncerrar = u"cmdEncerrar"_s;

const QString kDataFinal = u"txtEntregaFinal"_s;
const QString kSubCentroFin = u"txtSubCentroFin"_s;
const QString kSubCentroIni = u"txtSubCentroIni"_s;

// Every question of the form ends so.
const QString kFimPergunta = u"\n\r "_s;
const QString kDataInicial = u"txtEntregaInicial"_s;
const MensagensData kDatas{kMsgDataInvalidaFormato, u"Data final deve ser maior ou igual a data inicial"_s, true};

// The dates go on as the boxes give them, while the subcentres are padded to the full code width,
// the form OrigemAlteracao expects when this filter is handed to the date change.
FiltroEfetivacao Filtro(const ValoresFiltro& v)
{
    FiltroEfetivacao f;
    f.inicioIni = v[kDataInicial];
    f.inicioFim = v[kDataFinal];
    f.subcentroIni = Pad(v[kSubCentroIni], kLargSubcentro);
    f.subcentroFim = Pad(v[kSubCentroFin], kLargSubcentro);
    return f;
}

// The effective date as stored; blank or zeros: not released.
QString Efetivacao(const LinhaConsulta& l)
{
    const QString e = l.texto(u"Efetivacao"_s).trimmed();
    // One value stands for both blank and zeros, so the column's text needs a single test, and as
    // text "00000000" sorts before a date such as "20240115".
    return e.isEmpty() ? u"00000000"_s : e;
}

// The same rule for an action's record: blank and "00000000" give false, "20240115" gives true.
bool Efetivada(const Registro& r)
{
    const QString e = r.aparado(u"Efetivacao"_s);
    return !e.isEmpty() && e != QLatin1String("00000000");
}

// Releases (efetiva) or un-releases every listed order that needs it, each on its own.
auto Todas(bool efetiva)
{
    // The flag is captured by value because the lambda outlives this call; a reference to the
    // parameter would dangle.
    return [efetiva](Contexto& c, QVector<Registro>& linhas) {
        QStringList ops;
        for (const Registro& r : linhas)
            if (Efetivada(r) != efetiva)
                ops << r.texto(u"OP"_s);
        // Orders already in the wanted state were left out above: with efetiva true, a row with
        // "20240115" is skipped and one with "00000000" is taken. The list can therefore be empty
        // even when rows were listed.
        efetiva ? EfetivaOPs(c, ops) : DesefetivaOPs(c, ops);
        return QString();
    };
}

AcaoConsulta TodasAsOrdens(const QString& nome, const QString& legenda, const QString& dica, bool efetiva)
{
    // The scope Listadas matters: Todas walks the rows it is given, so a narrower scope would
    // leave listed orders untreated.
    return AcaoConsulta::escrita(nome, legenda, dica, Todas(efetiva))
        .sobre(AcaoConsulta::Alcance::Listadas)
        .perguntando((efetiva ? u"Deseja efetivar todas as Ordens de Produção ? "_s
                              : u"Deseja desefetivar todas as Ordens de Produção ? "_s) +
                     kFimPergunta)
        .recusandoSemLinhas(kMsgNadaATratar)
        .focoAposTerminar(kDataInicial)
        .focoAposRecusa(kDataInicial);
}

} // namespace

frmMovSFCEop::frmMovSFCEop(Contexto& c, QWidget* pai)
    : FormConsulta(c, u"frmMovSFCEop"_s, u"Efetivar/Desefetivar Ordens de Produção"_s, pai)
{
    resize(980, 600);
    const QString dicaData = u"Informe a data de início da OP. F2 - Consulta Calendário."_s;
    const QString dicaSub = u"Informe o código do Subcentro. F2 - Consulta Subcentros."_s;
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kDataInicial, kDataFinal, u"Data de Início"_s, dicaData,
                             dicaData, kDatas);
    d.filtros += FaixaDeCodigos({kSubCentroIni, kSubCentroFin,
                                 u"Sub Centro"_s, kLargSubcentro, dicaSub, dicaSub,
                                 u"Subcentro inicial deverá ser maior que o final"_s, false,
                                 Fonte::lista(u"Selecione um Subcentro"_s,
                                              [](Contexto& c) { return SqlSubcentrosComOP(c); }),
                                 {}});
    // "&Limpar" empties the final subcentre too.
    d.filtros.last().valorAoLimpar(QString());
    // Filtro runs again at each query on the values passed in, so no filter is kept between
    // queries.
    d.sql = [](Contexto& c, const ValoresFiltro& v) { return SqlListaEfetivacao(c, Filtro(v)); };
    d.colunas = {
        ColunaConsulta::texto(u"OP"_s, u"OP"_s),
        ColunaConsulta::texto(u"Código de Item"_s, u"Produto"_s),
        ColunaConsulta::texto(u"Descrição"_s, u"Descricao"_s),
        ColunaConsulta::data(u"Data Início"_s, u"DataIni"_s).ordenadaPeloValor(),
        ColunaConsulta::texto(u"Hora Início"_s, u"HoraIni"_s, AlinCentro)
            .texto([](const LinhaConsulta& l) { return HoraTela(l.texto(u"HoraIni"_s)); })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return l.texto(u"HoraIni"_s).left(4); }),
        ColunaConsulta::numero(u"Quantidade"_s, u"Quantidade"_s, 2).ordenadaPeloValor(),
        ColunaConsulta::data(u"Data Necessidade"_s, u"Necessidade"_s).ordenadaPeloValor(),
        ColunaConsulta::texto(u"Data Efetivação"_s, u"Efetivacao"_s, AlinCentro)
            .texto([](const LinhaConsulta& l) {
                // An unreleased order shows ten blanks instead of the zeros; the sort key below
                // keeps the zeros.
                const QString e = Efetivacao(l);
                return e == QLatin1String("00000000") ? QString(10, QLatin1Char(' ')) : DataBarras(e);
            })
            .ordenadaPeloValor([](const LinhaConsulta& l) -> QString { return Efetivacao(l); }),
    };
    // The writes depend on both fields: OP names the order, Efetivacao tells whether it is to be
    // released or un-released.
    d.campos = {u"OP"_s, u"Efetivacao"_s};
    // Nothing found: one blank row.
    d.semMovimento = false;
    d.imprimeEExporta = false;
    d.dicaGrade = u"Consultando Ordens de Produção conforme parâmetros solicitados. Selecione a coluna para "
                                 "ordenação. Selecione a Ordem de Produção a efetivar ou desefetivar."_s;
    d.colunasFixas = 2;
    d.colunaInicial = 2;
    d.colunaElastica = u"Descricao"_s;
    d.acoes = {
        AcaoConsulta::formulario(kBotaoAntecipa, u"&Alterar Datas por Faixa"_s,
                                 u"Atualizar datas de início da OPs por faixa."_s,
                                 [](FormConsulta& f, const QVector<Registro>&) {
                                     // The range is taken from the form's values at the click. The
                                     // temporary filter may vanish at once, since daEfetivacao
                                     // copies its four strings.
                                     return new frmMovSFCAnO(f.ctx(), OrigemAlteracao::daEfetivacao(Filtro(f.valores())));
                                 }),
        TodasAsOrdens(kBotaoAbrir, u"&Desefetiva"_s, u"Defetivar todas as OPs."_s, false),
        TodasAsOrdens(kBotaoEncerrar, u"&Efetiva"_s, u"Efetivar todas as OPs."_s, true),
    };
    // A double-click releases the order of its row, or un-releases it.
    d.duploClique = AcaoConsulta::escrita({}, {}, {}, [](Contexto& c, QVector<Registro>& linhas) {
                        const QString op = linhas.first().texto(u"OP"_s);
                        // The state is the one in the listed row, and the question below uses the
                        // same test, so what is asked and what is done agree. first() requires at
                        // least one row.
                        Efetivada(linhas.first()) ? DesefetivaOP(c, op) : EfetivaOP(c, op);
                        return QString();
                    }).perguntando([](const QVector<Registro>& linhas) -> QString {
        return (Efetivada(linhas.first()) ? u"Deseja Desefetivar esta Ordem de Produção ? "_s
                                          : u"Deseja Efetivar esta Ordem de Produção ? "_s) +
               kFimPergunta;
    });
    declara(std::move(d));
    // The buttons are looked up by name only after declara has received the actions that define
    // them.
    cmdAntecipa = acao(kBotaoAntecipa);
    cmdAbrir = acao(kBotaoAbrir);
    cmdEncerrar = acao(kBotaoEncerrar);
}

} // namespace qor
