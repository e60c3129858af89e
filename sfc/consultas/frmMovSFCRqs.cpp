/*
 * Shows and prints the occupation of work centres over a period. The boxes become a
 * `FiltroOcupacao`, which is kept in `consultado_` when a query starts; the days are then read one
 * work centre at a time, grouped by `AgrupaOcupacao` and turned into grid rows. A row's record
 * carries its kind, and printing walks the finished grid, using that kind for page breaks and
 * bold. The report's title, filter line and columns follow `consultado_`, so a box changed after
 * the query does not alter what is printed.
 */
#include "sfc/consultas/frmMovSFCRqs.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Impressora.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kBotaoConsultar = u"cmdConsultar"_s;
const QString kCentroTrabalhoFinal = u"txtCentroTrabalhoFinal"_s;
const QString kCentroTrabalhoInicial = u"txtCentroTrabalhoInicial"_s;
const QString kCaixaEntregaFinal = u"txtEntregaFinal"_s;
const QString kCaixaEntregaInicial = u"txtEntregaInicial"_s;
const QString kSubCentroFin = u"txtSubCentroFin"_s;
const QString kSubCentroIni = u"txtSubCentroIni"_s;

QString S(const char* t) { return QString::fromUtf8(t); }
const QString kAnalitico = S("OptTipo0");
const QString kSintetico = S("OptTipo1");

// The kind of a row, kept in its record: the report breaks pages by it.
const QString kTipo = S("Tipo");
const QString kCentro = S("CB");      // opens a work centre ("Codigo" its code)
// Subcentre, day and blank rows carry no kind; the report tells them apart by which of their cells
// are filled.
const QString kTotalSemana = S("TS");
const QString kTotalCentro = S("TC");

// "202407" becomes "2024/07".
QString Semana(const QString& aaaass) { return aaaass.left(4) + QLatin1Char('/') + aaaass.mid(4, 2); }

// The number cells of a day or a total: operations, quantities, percentage, capacity, demand.
void Numeros(LinhaCalculada& l, int operacoes, double aFabricar, double fabricada, double atendido, double capacidade,
             double demanda)
{
    // Adds to the cells already there. Callers that assign the whole cell map have to do so before
    // this call, or the numbers are lost.
    l.celulas.insert(S("NumOP"), NumeroTela(operacoes, 0));
    l.celulas.insert(S("QtdAFabricar"), NumeroTela(aFabricar, 2));
    l.celulas.insert(S("QtdFabricada"), NumeroTela(fabricada, 2));
    l.celulas.insert(S("Atendido"), NumeroTela(atendido, 2) + S(" %"));
    l.celulas.insert(S("Capacidade"), NumeroTela(capacidade, 2));
    l.celulas.insert(S("Demanda"), NumeroTela(demanda, 2));
}

QVector<LinhaCalculada> Linhas(const QVector<LinhaOcupacao>& linhas)
{
    using T = LinhaOcupacao::Tipo;
    QVector<LinhaCalculada> r;
    for (const LinhaOcupacao& o : linhas) {
        LinhaCalculada l;
        switch (o.tipo) {
        case T::Centro:
            // The record keeps the code for the report's page label, while the cell shows it
            // without its trailing blanks.
            l = LinhaCalculada(Registro{{kTipo, kCentro}, {S("Codigo"), o.codigo}}, true);
            l.celulas.insert(S("Semana"), SemBrancosFim(o.codigo));
            break;
        case T::Subcentro:
            l.celulas.insert(S("Semana"), SemBrancosFim(o.codigo));
            break;
        case T::Dia: {
            const DiaOcupacao& d = o.dia;
            // Nothing to make gives 0 instead of a division by zero, the same rule as
            // `SomasOcupacao::atendido`. With 30 made of 120 the result is 25.
            const double atendido = d.aFabricar != 0 ? d.fabricada * 100.0 / d.aFabricar : 0.0;
            l.celulas = {{S("Semana"), Semana(d.semana)}, {S("Data"), DataBarras(d.data)}, {S("Turnos"), NumeroTela(d.turnos, 0)}};
            Numeros(l, d.operacoes, d.aFabricar, d.fabricada, atendido, d.capacidade, d.demanda);
            break;
        }
        case T::TotalSemana:
        case T::TotalCentro: {
            const bool centro = o.tipo == T::TotalCentro;
            // The record has to come first: this assignment replaces the whole row, cells
            // included.
            l = LinhaCalculada(Registro{{kTipo, centro ? kTotalCentro : kTotalSemana}}, centro);
            // The date column names what is totalled, the work centre or the week. The shifts stay
            // blank although the sums hold them, and the report then leaves that column out of the
            // line.
            l.celulas = {{S("Semana"), S("TOTAL")},
                         {S("Data"), centro ? SemBrancosFim(o.codigo) : Semana(o.codigo)},
                         {S("Turnos"), QString()}};
            const SomasOcupacao& s = o.somas;
            Numeros(l, s.operacoes, s.aFabricar, s.fabricada, s.atendido(), s.capacidade, s.demanda);
            break;
        }
        case T::Branco:
            break;
        }
        r << l;
    }
    return r;
}

// A number right-aligned so that it ends at the field's last position; wider than the field it
// grows to the left, never cut.
void Direita(QString& linha, int posicao, int largura, const QString& texto)
{
    // Positions count from 1. With position 106, width 14 and an 8-character number the text
    // starts at 112 and ends at 119, the field's last position. The lower bound of 1 keeps a very
    // long text from starting before the line.
    Coloca(linha, std::max(1, posicao + largura - static_cast<int>(texto.size())), texto);
}

QString TextoDatas(const FiltroOcupacao& f)
{
    // Either end of the period may be open, and each of the four combinations has its own wording.
    const QString ini = DataBarras(f.dataInicial), fim = DataBarras(f.dataFinal);
    if (!ini.isEmpty() && !fim.isEmpty())
        return S("DATA DE: ") + ini + S(" ATÉ ") + fim;
    if (!ini.isEmpty())
        return S("DATA A PARTIR DE: ") + ini;
    if (!fim.isEmpty())
        return S("DATA ATÉ: ") + fim;
    return S("DATA : TODAS ");
}

} // namespace

frmMovSFCRqs::frmMovSFCRqs(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmMovSFCRqs"), S("Ocupação do Centro de Trabalho/Subcentro no Período"), pai)
{
    DefinicaoConsulta d;
    d.filtros = FaixaDeDatas(kCaixaEntregaInicial, kCaixaEntregaFinal, S("Data"),
                             S("Informe a data inicial. F2 - Consulta Calendário."),
                             S("Informe a data final. F2 - Consulta Calendário."),
                             {kMsgDataInvalidaFormato, S("Data final deve ser maior ou igual a data inicial")});
    d.filtros += FaixaDeCodigos({kCentroTrabalhoInicial, kCentroTrabalhoFinal, S("Centro de Trabalho"), 15,
                                 S("Informe o Código do Centro de Trabalho inicial, F2 - Consulta Centros de Trabalho."),
                                 S("Informe o código do Centro de Trabalho final, F2 - Consulta Centros de Trabalho."),
                                 kMsgCentroFaixa, false,
                                 Fonte::lista(S("Selecione um Centro de Trabalho"), [](Contexto& c) { return SqlCentrosTrabalho(c); }),
                                 {}});
    d.filtros += FaixaDeCodigos({kSubCentroIni, kSubCentroFin, S("Sub Centro"), 15,
                                 S("Informe o código do Subcentro inicial. F2 - Consulta Subcentros."),
                                 S("Informe o código do Subcentro final. F2 - Consulta Subcentros."),
                                 kMsgSubcentroFaixaOcupacao, false,
                                 Fonte::lista(S("Selecione um Subcentro"), [](Contexto& c) { return SqlSubcentrosComOperacoes(c); }),
                                 {}});
    // Applies to whichever filter is last at this point, here the final subcentre; a range
    // appended after this line would leave the jump to the button on the wrong box.
    d.filtros.last().focoAposEnter(kBotaoConsultar);
    d.grupos = {GrupoConsulta::opcoesDe(S("frmOpcao"), S("Opção"),
                                        {{kAnalitico, S("Analítico"), true}, {kSintetico, S("Sintético"), false}},
                                        S("Escolha um tipo de Opção"))
                    .focoAposClique(kBotaoConsultar)
                    .mantidaAoLimpar()
                    .ocupando(2)};
    // Work centre by work centre: the first one shows while the others are read, a blank row
    // between two of them as between the work centres of one grouping.
    d.linhasEmPassos = [this](FormConsulta& f) -> ParteLinhas {
        // Taken once at the start. Everything printed later reads this copy, so the report
        // describes the rows shown.
        consultado_ = filtro();
        OcupacaoPorCentro leitura(f.ctx(), consultado_, ModEspMPS::FatorPlanejamento(f.ctx()));
        // The closure is called again after this function has returned, so it holds what it needs
        // by value; copies of `leitura` share one reading. `dias` and `algum` carry over from one
        // call to the next, hence `mutable`.
        return [leitura, analitico = consultado_.analitico, dias = QVector<DiaOcupacao>(), algum = false](
                   int, QVector<LinhaCalculada>& linhas) mutable {
            // Kept apart from whether days were found: a work centre without days adds no rows,
            // yet the reading has to go on to the next.
            const bool mais = leitura.proximo(dias);
            if (!dias.isEmpty()) {
                // Each grouping sees a single work centre and can't add the row between two. With
                // days in the first and third centres but none in the second, one blank row stands
                // between them.
                if (algum)
                    linhas << LinhaCalculada();
                // Because a grouping ends with its work centre's total, every part added here is
                // complete in itself.
                linhas += Linhas(AgrupaOcupacao(dias, analitico));
                algum = true;
            }
            return mais;
        };
    };
    // Tests the filter values it is given, not `consultado_`, so headings and the shifts column
    // depend on the option passed in.
    const auto analitico = [](const ValoresFiltro& v) { return !v.marcado(kSintetico); };
    const auto numero = [](const char* titulo, const char* campo) {
        ColunaConsulta k = ColunaConsulta::numero(QString(), S(campo));
        // The title goes into the second heading row and the first stays empty, in line with the
        // work-centre heading that has the subcentre and week under it.
        k.subtitulo = S(titulo);
        return k;
    };
    // Work centres over subcentres over weeks in the first column, under two heading rows.
    d.colunas = {ColunaConsulta::texto(S("Centro de Trabalho"), S("Semana"))
                     .sobTituloPelosFiltros([analitico](const ValoresFiltro& v) {
                         return analitico(v) ? S("Subcentro/Semana") : S("Semana");
                     }),
                 ColunaConsulta::texto(QString(), S("Data"), AlinCentro).sobTitulo(S("Data")),
                 numero("Nº de Operações", "NumOP"),
                 numero("Turnos", "Turnos").visivelQuando(analitico),
                 numero("Capacidade", "Capacidade"),
                 numero("Demanda", "Demanda"),
                 ColunaConsulta::chave(S("QtdAFabricar")),
                 ColunaConsulta::chave(S("QtdFabricada")),
                 ColunaConsulta::chave(S("Atendido"))};
    // Headings, days and totals belong together by position, so sorting by a column would tear the
    // groups apart.
    d.ordenaPeloCabecalho = false;
    d.colunasFixas = 1;
    d.minimoExportacao = 2;
    d.dicaGrade = S("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        QString t;
        Coloca(t, 1, S("OCUPAÇÃO CENTRO DE TRABALHO/SUBCENTRO NO PERÍODO -"));
        // The text before it ends at position 50, which leaves one space in front of the form's
        // name.
        Coloca(t, 52, consultado_.analitico ? S("ANALÍTICO") : S("SINTÉTICO"));
        return t;
    };
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        const FiltroOcupacao& f = consultado_;
        QString l;
        Coloca(l, 1, TextoDatas(f));
        // With codes of 15 characters this part is 58 long and ends at position 99, before the
        // subcentres at 104.
        Coloca(l, 42, S("CENTRO DE TRABALHO DE: ") + f.centroInicial + S(" ATÉ ") + f.centroFinal);
        Coloca(l, 104, S("SUBCENTRO DE: ") + f.subcentroInicial + S(" ATÉ ") + f.subcentroFinal);
        return l;
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        // The detailed form has one heading line more and the shifts column; both have to agree
        // with the positions `imprime` writes to.
        QStringList t{S("CENTRO DE TRABALHO ")};
        if (consultado_.analitico)
            t << S("SUBCENTRO")
              << S("SEMANA     DATA                     Nº DE OPERAÇÕES                                               TURNOS     "
                   "CAPACIDADE        DEMANDA");
        else
            t << S("SEMANA     DATA                     Nº DE OPERAÇÕES                                                          "
                   "CAPACIDADE        DEMANDA");
        return t;
    };
    declara(std::move(d));
}

FiltroOcupacao frmMovSFCRqs::filtro() const
{
    const ValoresFiltro v = valores();
    FiltroOcupacao f;
    f.dataInicial = v[kCaixaEntregaInicial];
    f.dataFinal = v[kCaixaEntregaFinal];
    // The codes are padded to 15, the width `FiltroOcupacao` expects of them.
    f.centroInicial = Pad(ValorTexto(v[kCentroTrabalhoInicial]), 15);
    f.centroFinal = Pad(ValorTexto(v[kCentroTrabalhoFinal]), 15);
    f.subcentroInicial = Pad(ValorTexto(v[kSubCentroIni]), 15);
    f.subcentroFinal = Pad(ValorTexto(v[kSubCentroFin]), 15);
    // Only the "Sintético" option is tested, so the form counts as "Analítico" whenever that one
    // is not marked.
    f.analitico = !v.marcado(kSintetico);
    return f;
}

// A page per work centre; a page that continues one repeats its label on a line of its own,
// and after a week's total a page with 10 lines or fewer left goes on on the next page.
void frmMovSFCRqs::imprime()
{
    imprimeRelatorio(plat::Paisagem, [this](Relatorio& r) { imprimeCabecalho(r); }, [this](Relatorio& r) {
        const Grade& g = *grdconsulta();
        // Label of the work centre being printed. A result begins with a work-centre row, so it is
        // set before the first continued page needs it.
        QString rotulo;
        const auto continua = [&] {
            r.novaPagina();
            r.escreve(1, Pad(rotulo, 15));
            r.proximaLinha();
        };
        // Starts below the grid's heading rows; the report writes headings of its own.
        for (int l = g.linhasFixas(); l < g.linhas(); ++l) {
            const Registro reg = registro(l);
            const QString tipo = reg.texto(kTipo);
            // A work centre opens a page whatever room is left, so the test for a full page
            // applies only to the other rows. With 60 lines a page, a row that finds the counter
            // at 59 goes to a continued page.
            if (tipo == kCentro) {
                rotulo = SemBrancosFim(reg.texto(S("Codigo")));
                r.novaPagina();
            } else if (r.contador() + 1 >= r.linhasPorPagina()) {
                continua();
            }
            QString linha;
            const QString data = celula(l, S("Data")), operacoes = celula(l, S("NumOP"));
            // Days and both kinds of total have a date cell and an operation count and are set in
            // columns. Work-centre and subcentre rows have neither and print just their label; a
            // blank row ends up with an empty line.
            if (!data.trimmed().isEmpty() && !operacoes.trimmed().isEmpty()) {
                Coloca(linha, 1, celula(l, S("Semana")));
                Coloca(linha, 9, data);
                // The numbers end at fixed positions: operations at 51, shifts at 104, capacity at
                // 119 and demand at 134.
                Direita(linha, 42, 10, operacoes);
                const QString turnos = celula(l, S("Turnos"));
                // The form has to be tested as well, since day rows carry their shifts with
                // "Sintético" too, where the report has no such column.
                if (consultado_.analitico && !turnos.trimmed().isEmpty())
                    Direita(linha, 99, 6, turnos);
                Direita(linha, 106, 14, celula(l, S("Capacidade")));
                Direita(linha, 121, 14, celula(l, S("Demanda")));
            } else {
                linha = Pad(celula(l, S("Semana")), 15);
            }
            const bool negrito = tipo == kTotalCentro;
            r.setNegrito(negrito);
            // An empty line writes nothing but still advances below, which keeps the space between
            // groups.
            if (!linha.trimmed().isEmpty())
                r.escreve(1, SemBrancosFim(linha));
            // Switched off before the line advances, so that bold covers the total alone and not a
            // page label or row after it.
            r.setNegrito(false);
            r.proximaLinha();
            // With 60 lines a page, a week total that leaves the counter at 50 moves on, at 49 it
            // does not. The blank row and whatever follows the total then come under the repeated
            // label.
            if (tipo == kTotalSemana && r.linhasPorPagina() <= r.contador() + 10)
                continua();
        }
    });
}

} // namespace qor::sfc
