#include "sfc/plano/frmMovSFCPox.h"

#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "platform/Db.h"
#include "platform/Impressora.h"
#include "sfc/plano/RelatorioPlano.h"

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QStringList kCabecalho = {S("Subcentro"),   S("OP"),          S("ST"),          S("Produto"),
                                S("Descrição"),   S("Quantidade"),  S("Data Início"), S("Hora Início"),
                                S("Necessidade"), S("Tempo da Operação")};
const QVector<int> kAlinhamentos = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinEsquerda,
                                    AlinDireita,  AlinCentro,   AlinCentro,   AlinCentro,   AlinDireita};

// What differs between the two reports: the menu entry, the title, the columns of the
// quantity, dates and time, and the column titles (words at their columns).
struct FormaRelatorio {
    const char* menu;
    const char* titulo;
    LayoutPlano ordem, total;
    QVector<QPair<int, const char*>> titulos;
};

const FormaRelatorio& Forma(SentidoExplosao s)
{
    static const FormaRelatorio explodido{
        "3.3.3.3-. Plano de Produção Explodido",
        "PLANO DE PRODUÇÃO EXPLODIDO",
        {{S("OP"), 1}, {S("ST"), 12}, {S("CodigoItem"), 15}, {S("Descricao"), 32, 0, 55}, {S("Quantidade"), 104, 13},
         {S("DataIni"), 118}, {S("Hora"), 129}, {S("DataNec"), 135}, {S("Horas"), 146, 10}},
        {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 55}, {S("Quantidade"), 101, 16}, {S("Horas"), 140, 16}},
        {{107, "QUANTIDADE"}, {120, "DT/HH"}, {126, "INÍCIO"}, {134, "NECESSIDADE"}, {148, "OPERAÇÃO"}}};
    static const FormaRelatorio implodido{
        "3.3.3.6-. Plano de Produção Implodido",
        "PLANO DE PRODUÇÃO IMPLODIDO",
        {{S("OP"), 1}, {S("ST"), 12}, {S("CodigoItem"), 15}, {S("Descricao"), 32, 0, 55}, {S("Quantidade"), 101, 13},
         {S("DataIni"), 115}, {S("Hora"), 126}, {S("DataNec"), 132}, {S("Horas"), 143, 13}},
        {{S("OP"), 1, 10}, {S("SubCentro"), 12, 0, 55}, {S("Quantidade"), 98, 16}, {S("Horas"), 140, 16}},
        {{104, "QUANTIDADE"}, {117, "DT/HH"}, {123, "INÍCIO"}, {131, "NECESSIDADE"}, {148, "OPERAÇÃO"}}};
    return s == SentidoExplosao::Explodido ? explodido : implodido;
}

} // namespace

frmMovSFCPox::frmMovSFCPox(Contexto& c, QWidget* pai) : frmMovSFCPox(c, SentidoExplosao::Explodido, pai) {}

frmMovSFCPox::frmMovSFCPox(Contexto& c, SentidoExplosao s, QWidget* pai)
    : FormExplosao(c, s == SentidoExplosao::Explodido ? S("frmMovSFCPox") : S("frmMovSFCPoi"),
                   s == SentidoExplosao::Explodido ? S("Consulta Plano de Produção Explodido")
                                                   : S("Consulta Plano de Produção Implodido"),
                   {}, pai),
      sentido_(s)
{
    DefinicaoConsulta d;
    using K = ColunaConsulta;
    d.colunas = {K::texto(kCabecalho[0], S("SubCentro")), K::texto(kCabecalho[1], S("OP")),
                 K::texto(kCabecalho[2], S("ST")),        K::texto(kCabecalho[3], S("CodigoItem")),
                 K::texto(kCabecalho[4], S("Descricao")), K::numero(kCabecalho[5], S("Quantidade")),
                 K::data(kCabecalho[6], S("DataIni")),    K::texto(kCabecalho[7], S("Hora"), AlinCentro),
                 K::data(kCabecalho[8], S("DataNec")),    K::numero(kCabecalho[9], S("Horas"))};
    declaraExplosao(std::move(d));
}

void frmMovSFCPox::executaConsulta()
{
    guardaFiltro();
    const FiltroPlano f = filtroConsultado();
    Contexto& c = ctx();
    MontaExplosao plano(ModEspMPS::FatorPlanejamento(c), LeRelacionadas(c, SqlRelacionadasExplosao(c, f, sentido_)),
                        [&](const LinhaPlano& l) { adicionaLinha(*grdconsulta(), l.celulas); });
    consultaComTotais(kCabecalho, kAlinhamentos, {1, 5, 9}, [&] {
        bool listou = false;
        for (auto rs = c.bd().consulta(SqlPlanoExplodido(c, f)); !rs.eof(); rs.proximo()) {
            plano.registro(LeRegistroPlano(c, rs));
            listou = true;
        }
        plano.fim();
        return listou;
    }, [&] { return plano.linhasTotais(f.status); });
}

void frmMovSFCPox::cabecalho(Relatorio& r)
{
    const FormaRelatorio& x = Forma(sentido_);
    TitulosColunas titulos = {{{1, S("SUBCENTRO")}, {145, S("TEMPO TOTAL")}}, {{1, S("NÚMERO OP  ST PRODUTO/COMPONENTE")}}};
    for (const auto& [coluna, texto] : x.titulos)
        titulos[1].append({coluna, S(texto)});
    CabecalhoExplosao(r, filtroConsultado(), S(x.menu), S(x.titulo), titulos);
}

void frmMovSFCPox::imprime()
{
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& x) { cabecalho(x); }, [&](Relatorio& r) {
        const FormaRelatorio& x = Forma(sentido_);
        const Grade& g = *grdconsulta();
        const Grade& t = *grdConsultaT();
        QString anterior;
        for (int l = 1; l < g.linhas(); ++l) {
            const CelulaPlano celula = [&](const QString& nome) { return g.texto(l, colunaDe(nome)); };
            const bool ordem = !celula(S("ST")).trimmed().isEmpty();
            GrupoSubcentro(r, celula(S("SubCentro")), ordem, anterior);
            PaginaSeFaltar(r, 2);
            EscreveCampos(r, ordem ? x.ordem : x.total, celula);
            r.proximaLinha();
        }
        // The grand totals on a page of their own.
        r.novaPagina();
        ImprimeTotaisPlano(r, t.linhas(), x.total, [&](int l, const QString& nome) { return t.texto(l, colunaDe(nome)); });
    });
}

} // namespace qor::sfc
