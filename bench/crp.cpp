// Benchmark of the MRP program on a large plant: "Carga Demanda" (the routing demand of the
// open MRP events: differential, again with nothing to change, and full; --carga measures only
// these), the occupation analysis over ten weeks and every work centre (also with its
// headcount per shift and week, the items and events of its busiest subcentre, and that
// subcentre's shift matrix loaded and saved), and the MRP
// events query (a typical filter, and every event up to the grid's row cap), its printed report
// over that whole grid, the production plan over a month, the items without production
// sequence, the late events and the documents of the events (each as its screen lists it, beside
// its statement read raw and that read plus the minimal grid fill of the same cells; --consultas
// measures only these and the events query's screen, --eventos only that screen, --plano only
// the plan and the items, --atrasos only the late events and the documents, --impressao only
// the events query and its print as the program runs them, with no copy of the text kept, to
// measure the program's memory, --relatorio only the printed report), the
// virtual stock of the item with the most dates and the event in detail, each beside a raw-SQL
// reference. Works on a copy of a SQLite database; on PostgreSQL
// (--postgresql) in the database itself, leaving it as it found it (the routing demand it loads
// and the shift and capacity rows the matrix saves are copied aside first and put back at the
// end, bench/Medida.h GuardaTabelas).
//   bench_crp BANCO.db [--inicio DDMMYYYY] [--perfil] [--detalhes] [--estrutura] [--consultas] [--eventos]
//             [--plano] [--atrasos] [--carga] [--impressao] [--relatorio]
//   bench_crp --postgresql "DRIVER={PostgreSQL Unicode};..." [...]
// Prints the time and the number of SQL statements sent for each.

#include "GradeMinima.h"
#include "Medida.h"

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "crp/eventos/ConsultaEventos.h"
#include "crp/eventos/EstoqueVirtualItem.h"
#include "crp/eventos/EstruturaEvento.h"
#include "crp/eventos/EventoDetalhado.h"
#include "crp/eventos/EventosAtraso.h"
#include "crp/eventos/frmConCPREvA.h"
#include "crp/eventos/frmConCPREvD.h"
#include "crp/eventos/frmConCPREveO.h"
#include "crp/eventos/frmConCPREveX.h"
#include "crp/plano/PlanoProducao.h"
#include "crp/plano/frmConCPREis.h"
#include "crp/plano/frmConCPRPos.h"
#include "crp/eventos/frmConCPREve.h"
#include "crp/ocupacao/DemandaMrp.h"
#include "crp/ocupacao/DemandaSubcentroMrp.h"
#include "crp/ocupacao/OcupacaoMrp.h"
#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/MatrizTurnos.h"
#include "platform/Impressora.h"

#include <QApplication>
#include <climits>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstring>
#include <functional>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::crp;
using namespace qor::ocupacao;

namespace {

// A measured step without a reference: its time, its statements and what it found.
template <typename F>
void Mede(Contexto& c, QTextStream& out, const QString& nome, F&& f)
{
    QString detalhe;
    const bench::Tempo t = bench::Mede(c, [&] { detalhe = f(); });
    out << u"%1: %2 s, %3 comandos SQL"_s.arg(nome).arg(t.s, 0, 'f', 3).arg(t.comandos);
    if (!detalhe.isEmpty())
        out << " (" << detalhe << ")";
    out << "\n";
    out.flush();
}

// A measured reading beside its reference (the same rows read raw): the best of n runs of each.
template <typename F, typename R>
void ComReferencia(Contexto& c, QTextStream& out, const QString& nome, int n, F&& f, R&& referencia)
{
    QString detalhe, detalheRef;
    const bench::Tempo t = bench::MelhorDe(c, n, [&] { detalhe = f(); });
    const bench::Tempo ref = bench::MelhorDe(c, n, [&] { detalheRef = referencia(); });
    bench::Linha(out, nome, t, ref, detalhe + u"; referência: "_s + detalheRef);
}

using bench::ComGrade;

// Every row of a statement read (at most `limite`), each field touched.
int LeCampos(Contexto& c, const QString& sql, int limite = INT_MAX)
{
    int n = 0;
    for (auto rs = c.bd().consulta(sql); !rs.eof() && n < limite; rs.proximo(), ++n)
        for (int i = 0; i < rs.totalCampos(); ++i)
            (void)rs.campo(i);
    return n;
}

FiltrosEventos Todos()
{
    FiltrosEventos f;
    f.aplicacaoIni = Pad(QString(), 15);
    f.aplicacaoFim = QString(15, QLatin1Char('Z'));
    f.produtoIni = Pad(QString(), 16);
    f.produtoFim = QString(16, QLatin1Char('Z'));
    f.procedenciaIni = u" "_s;
    f.procedenciaFim = u"Z"_s;
    return f;
}

// Printing answers its dialog with landscape to relatorio.pdf in pasta.
void ImprimeEmPdf(const QString& pasta)
{
    plat::defineRespondedorImpressao([pasta](plat::EscolhaImpressao& e) {
        e.orientacao = plat::Paisagem;
        e.arquivoPdf = QDir(pasta).filePath(u"relatorio.pdf"_s);
        return true;
    });
}

// The printed report of 2.3.3 over every event up to the grid's cap: the screen queried with its
// initial filters, then "&Imprimir" to a PDF. Reference: the same text (every line the report
// laid out, its headers included) drawn on a report of the same frame line by line, with no grid
// or record in between: the lower bound of printing those rows. The query's read is finished
// before the print is timed: the screen shows its first rows and reads the rest as it idles, and
// "&Imprimir" first waits for that read, which is the query's time, not the print's (measured
// with the print in "consulta e impressão dos eventos como no programa").
void RelatorioEventos(Contexto& c, QTextStream& out, const QString& pasta)
{
    ImprimeEmPdf(pasta);
    frmConCPREve f(c);
    f.cmdConsultar_Click();
    f.aguardaLeitura();
    const int eventos = f.grdconsulta()->linhas() - 1;
    QString texto;
    Relatorio::defineGravador([&texto](const QString& t) { texto = t; });
    const bench::Tempo t = bench::Mede(c, [&] { f.cmdImprimir_Click(); });
    Relatorio::defineGravador({});
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const int paginas = static_cast<int>(linhas.filter(u"=== PÁGINA "_s).size());

    const bench::Tempo ref = bench::Mede(c, [&] {
        Relatorio r(c);
        if (!r.inicia(plat::Paisagem))
            return;
        for (const QString& l : linhas) {
            if (l.startsWith(u"=== PÁGINA "_s))
                continue;
            r.iniciaLinha(1);
            r.escreve(0, l);
            r.proximaLinha();
        }
        r.fim();
    });
    bench::Linha(out, u"relatório dos eventos, todos até o limite da grade"_s, t, ref,
                 u"%1 eventos, %2 páginas, %3 linhas"_s.arg(eventos).arg(paginas).arg(linhas.size() - paginas));
}

// The same query and print as the program runs them: no recorder keeps the pages' text, so a
// heap profile of this run is the program's own.
void ImpressaoEventos(Contexto& c, QTextStream& out, const QString& pasta)
{
    ImprimeEmPdf(pasta);
    frmConCPREve f(c);
    const bench::Tempo t = bench::Mede(c, [&] {
        f.cmdConsultar_Click();
        f.cmdImprimir_Click();
    });
    bench::Linha(out, u"consulta e impressão dos eventos como no programa"_s, t, {},
                 u"%1 eventos, PDF de %2 bytes"_s
                     .arg(f.grdconsulta()->linhas() - 1)
                     .arg(QFileInfo(QDir(pasta).filePath(u"relatorio.pdf"_s)).size()));
}

// The late events' and documents' filters as their screens start: every code.
FiltrosAtraso TodosAtrasos()
{
    FiltrosAtraso todos;
    todos.aplicacaoIni = Pad(QString(), 15);
    todos.aplicacaoFim = QString(15, QLatin1Char('Z'));
    todos.produtoIni = todos.itemIni = Pad(QString(), 16);
    todos.produtoFim = todos.itemFim = QString(16, QLatin1Char('Z'));
    todos.revProdutoIni = todos.revItemIni = u"  "_s;
    todos.revProdutoFim = todos.revItemFim = u"ZZ"_s;
    todos.procedenciaIni = u" "_s;
    todos.procedenciaFim = u"Z"_s;
    return todos;
}

// The MRP events query (2.3.3) as its screen lists it with its initial filters, every event up
// to the grid's cap, beside its statement's rows read raw.
void EventosNaTela(Contexto& c, QTextStream& out)
{
    const QString lista = SqlListaEventos(c, Todos(), LeituraEventos::Conjunto, Grade::kLimiteLinhasPadrao);
    frmConCPREve eventos(c);
    ComGrade(
        c, out, u"consulta de eventos, todos até o limite da grade"_s, 3, eventos,
        [&] { return u"%1 eventos"_s.arg(LeCampos(c, lista, Grade::kLimiteLinhasPadrao - 1)); },
        [&](int n) { return u"%1 eventos"_s.arg(LeCampos(c, lista, n)); });
}

// The production plan over a month and the items without sequence, each as its screen lists it
// with its initial filters (the plan with the month's dates), beside its statement's rows read
// raw.
void Plano(Contexto& c, QTextStream& out, const QDate& ini)
{
    const QString de = ini.toString(u"yyyyMMdd"_s), ate = ini.addMonths(1).toString(u"yyyyMMdd"_s);
    frmConCPRPos plano(c);
    plano.caixa(u"txtDataInicial"_s)->setText(ini.toString(u"ddMMyyyy"_s));
    plano.caixa(u"txtDataFinal"_s)->setText(ini.addMonths(1).toString(u"ddMMyyyy"_s));
    ComGrade(c, out, u"plano de produção, um mês"_s, 3, plano, [&] {
        const FiltrosPlano fp{de, ate, Pad(QString(), 15), QString(15, QLatin1Char('Z')), true, true};
        return u"%1 eventos"_s.arg(LeCampos(c, SqlPlanoProducao(c, fp, FatorOcupacao(c))));
    });
    frmConCPREis itens(c);
    ComGrade(c, out, u"itens sem seqüência de produção, todas as datas"_s, 3, itens,
             [&] { return u"%1 itens"_s.arg(LeCampos(c, SqlItensSemSequencia(c, {}, {}))); });
}

// The late events and the documents of the events, each as its screen lists it with its
// initial filters up to the grid's cap, beside its statement's rows read raw.
void Atrasos(Contexto& c, QTextStream& out)
{
    const FiltrosAtraso todos = TodosAtrasos();
    const QString atrasados = SqlEventosAtraso(c, todos, DiaDeHojeServidor(c), Grade::kLimiteLinhasPadrao);
    frmConCPREvA atraso(c);
    ComGrade(
        c, out, u"eventos em atraso, até o limite da grade"_s, 3, atraso,
        [&] { return u"%1 eventos"_s.arg(LeCampos(c, atrasados, Grade::kLimiteLinhasPadrao - 1)); },
        [&](int n) { return u"%1 eventos"_s.arg(LeCampos(c, atrasados, n)); });
    const QString docs = SqlDocumentosEventos(c, todos, {}, DiaDeHojeServidor(c), Grade::kLimiteLinhasPadrao);
    frmConCPREvD documentos(c);
    ComGrade(
        c, out, u"documentos dos eventos, até o limite da grade"_s, 3, documentos,
        [&] { return u"%1 documentos"_s.arg(LeCampos(c, docs, Grade::kLimiteLinhasPadrao - 1)); },
        [&](int n) { return u"%1 documentos"_s.arg(LeCampos(c, docs, n)); });
}

// The events (with their item and unit rows, the three calendar dates and the procedence's
// description) whose parent is one of `pais`, read raw in one statement.
QString SqlFilhosRaw(const Contexto& c, const QStringList& pais)
{
    QStringList in;
    for (const QString& e : pais)
        in << SqlTexto(e);
    return u"SELECT E.*, I.AITCD_DESCRICAO, I.AITCD_UNID_MEDIDA, D.AITDT_PROCEDENCIA, C1.ACALE_DATA, C2.ACALE_DATA,"
                          " C3.ACALE_DATA, P.APROC_DESCRICAO FROM PLNAEVEN E"
                          " JOIN ENGAITCD I ON I.AITCD_COD_ITEM = E.AEVEN_COD_ITEM"
                          " JOIN ENGAITDT D ON D.AITDT_EMPRESA = E.AEVEN_EMPRESA AND D.AITDT_UNIDADE = E.AEVEN_UNIDADE"
                          " AND D.AITDT_COD_ITEM = E.AEVEN_COD_ITEM"
                          " LEFT JOIN CPRACALE C1 ON C1.ACALE_DATA_SEQ = E.AEVEN_DATA_INICIO"
                          " LEFT JOIN CPRACALE C2 ON C2.ACALE_DATA_SEQ = E.AEVEN_DATA_TERMINO"
                          " LEFT JOIN CPRACALE C3 ON C3.ACALE_DATA_SEQ = E.AEVEN_DATA_LIMITE"
                          " LEFT JOIN GRLAPROC P ON P.APROC_CODIGO = E.AEVEN_PROCEDENCIA"
                          " WHERE E.AEVEN_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND E.AEVEN_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND E.AEVEN_P_SUPERIOR IN ("_s + in.join(QLatin1Char(',')) + u")"_s;
}

// The documents of the events given, raw in one statement: orders, then requisitions summed.
QString SqlDocumentosRaw(const Contexto& c, const QStringList& eventos)
{
    QStringList in;
    for (const QString& e : eventos)
        in << SqlTexto(e);
    const QString vinculo = u"V.AEVOR_EMPRESA = "_s + SqlTexto(c.gEmpresa) + u" AND V.AEVOR_UNIDADE = "_s +
                            SqlTexto(c.gUnidade) + u" AND V.AEVOR_NUM_EVENTO IN ("_s + in.join(QLatin1Char(',')) +
                            u")"_s;
    return u"SELECT V.AEVOR_NUM_EVENTO, V.AEVOR_TIPO_ORDEM, V.AEVOR_ORDEM_N, O.AOPSF_DATA_INI, O.AOPSF_DATA_EFET, '    ',"
                          " O.AOPSF_QTD_FABRICAR, O.AOPSF_QTD_FABRICAD FROM PLNAEVOR V JOIN CPRAOPSF O ON O.AOPSF_EMPRESA = V.AEVOR_EMPRESA"
                          " AND O.AOPSF_UNIDADE = V.AEVOR_UNIDADE AND O.AOPSF_NUM_OP = V.AEVOR_ORDEM_N WHERE "_s +
           vinculo +
           u" AND V.AEVOR_TIPO_ORDEM = 'OP' UNION ALL SELECT V.AEVOR_NUM_EVENTO, V.AEVOR_TIPO_ORDEM, V.AEVOR_ORDEM_N,"
                          " R.ARCCD_DATA_EMISS, R.ARCCD_DATA_EFET, R.ARCCD_UM, SUM(P.ARCPC_QNT_REQ), SUM(P.ARCPC_QNT_ATENDIDA)"
                          " FROM PLNAEVOR V JOIN SUPARCPC P ON P.ARCPC_EMPRESA = V.AEVOR_EMPRESA AND P.ARCPC_UNIDADE = V.AEVOR_UNIDADE"
                          " AND P.ARCPC_RC = V.AEVOR_ORDEM_N AND P.ARCPC_PARCELA = V.AEVOR_LINHA_ORDEM"
                          " JOIN SUPARCCD R ON R.ARCCD_EMPRESA = P.ARCPC_EMPRESA AND R.ARCCD_UNIDADE = P.ARCPC_UNIDADE"
                          " AND R.ARCCD_RC = P.ARCPC_RC WHERE "_s +
           vinculo +
           u" AND V.AEVOR_TIPO_ORDEM = 'RC' GROUP BY V.AEVOR_NUM_EVENTO, V.AEVOR_TIPO_ORDEM, V.AEVOR_ORDEM_N,"
                          " R.ARCCD_DATA_EMISS, R.ARCCD_DATA_EFET, R.ARCCD_UM ORDER BY 1, 2, 3"_s;
}

// Both structure forms on the event with the most children, every level opened by a
// double-click on each event with children (an opening costs a statement for the children and,
// with documents, one for their documents). Reference: the same rows read raw level by level, two statements a
// level (the events of the level with the same item, calendar and procedence joins, and their
// documents), beside the per-child reads of the documents.
template <typename F>
void EstruturaAberta(Contexto& c, QTextStream& out, const QString& raiz, bool comDocumentos)
{
    // The events that have children (found once, untimed): the ones a user opens.
    QSet<QString> pais;
    {
        EstruturaEvento e(false);
        e.carrega(c, raiz);
        for (int i = 0; i < e.linhas().size(); ++i)
            if (e.linhas().at(i).tipo == TipoLinhaEstrutura::Evento && e.alterna(c, i))
                pais.insert(e.linhas().at(i).no->evento.evento);
    }
    int eventos = 0, documentos = 0, aberturas = 0;
    // The window is made once; each run loads the event again and opens every event with children.
    F f(c);
    f.defineEvento(raiz);
    const bench::Tempo t = bench::MelhorDeTres(c, [&] {
        f.carregaEstrutura();
        aberturas = 0;
        for (int i = 0; i < f.estrutura().linhas().size(); ++i) {
            const LinhaEstrutura& l = f.estrutura().linhas().at(i);
            if (l.tipo != TipoLinhaEstrutura::Evento || l.no->aberto || !pais.contains(l.no->evento.evento))
                continue;
            f.alterna(i);
            aberturas += f.estrutura().linhas().at(i).no->aberto ? 1 : 0;
        }
        eventos = documentos = 0;
        for (const LinhaEstrutura& l : f.estrutura().linhas()) {
            eventos += l.tipo == TipoLinhaEstrutura::Evento ? 1 : 0;
            documentos += l.tipo == TipoLinhaEstrutura::Documento ? 1 : 0;
        }
    });
    // The tree alone, without the window: the same load and openings.
    const bench::Tempo arvore = bench::MelhorDeTres(c, [&] {
        EstruturaEvento e(comDocumentos);
        e.carrega(c, raiz);
        for (int i = 0; i < e.linhas().size(); ++i)
            if (e.linhas().at(i).tipo == TipoLinhaEstrutura::Evento && pais.contains(e.linhas().at(i).no->evento.evento))
                e.alterna(c, i);
    });
    int lidos = 0;
    const bench::Tempo ref = bench::MelhorDeTres(c, [&] {
        lidos = LeCampos(c, SqlEventoDetalhado(c, raiz));
        if (comDocumentos)
            lidos += LeCampos(c, SqlDocumentosRaw(c, {raiz}));
        QStringList nivel{raiz};
        while (!nivel.isEmpty()) {
            QStringList filhos;
            for (auto rs = c.bd().consulta(SqlFilhosRaw(c, nivel)); !rs.eof(); rs.proximo()) {
                filhos << rs.texto(u"AEVEN_NUM_EVENTO"_s).trimmed();
                ++lidos;
            }
            if (comDocumentos && !filhos.isEmpty())
                lidos += LeCampos(c, SqlDocumentosRaw(c, filhos));
            nivel = filhos;
        }
    });
    // The plant's picks (here the event) go in a line's detail: the line is the same operation at
    // every scale.
    const QString nome = (comDocumentos ? u"estrutura com documentos do evento com mais filhos"_s
                                        : u"explosão da estrutura do evento com mais filhos"_s) +
                         u", todos os níveis abertos"_s;
    bench::Linha(out, nome + u" (só a árvore, sem a janela)"_s, arvore, ref,
                 u"evento %1, %2 aberturas; referência: %3 linhas lidas nível a nível"_s.arg(raiz).arg(aberturas).arg(lidos));
    bench::Linha(out, nome, t, ref,
                 u"evento %1, %2 eventos, %3 documentos, %4 aberturas; referência: %5 linhas lidas nível a nível"_s
                     .arg(raiz)
                     .arg(eventos)
                     .arg(documentos)
                     .arg(aberturas)
                     .arg(lidos));
}

void EstruturasAbertas(Contexto& c, QTextStream& out)
{
    const QString raiz = bench::PrimeiroValor(
        c, u"SELECT AEVEN_P_SUPERIOR FROM PLNAEVEN WHERE AEVEN_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
               u" AND AEVEN_P_SUPERIOR <> '0000000000' GROUP BY AEVEN_P_SUPERIOR ORDER BY COUNT(*) DESC, AEVEN_P_SUPERIOR"_s);
    EstruturaAberta<frmConCPREveX>(c, out, raiz, false);
    EstruturaAberta<frmConCPREveO>(c, out, raiz, true);
}

} // namespace

// The rows a save of a subcentre's shift matrix writes over its days (the shift rows of the
// machines of its work centre, their machine rows, the subcentre's and the work centre's rows),
// each as the VALUES text of its table's insert.
struct LinhasMatriz {
    QStringList turnos, capacidade;
};

LinhasMatriz LeLinhasMatriz(Contexto& c, const capacidade::TurnosSubcentro& t)
{
    LinhasMatriz r;
    if (t.dias.isEmpty())
        return r;
    const QString dias = u" >= "_s + SqlTexto(t.dias.first().data) + u" AND %1 <= "_s +
                         SqlTexto(t.dias.last().data);
    const QString maquinas = u"SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = "_s + SqlTexto(c.gEmpresa, 2) +
                             u" AND ACCTR_UNIDADE = "_s + SqlTexto(c.gUnidade, 8) +
                             u" AND ACCTR_SUB_CENTRO = "_s + SqlTexto(t.subcentro, 15) +
                             u" AND ACCTR_CENTRO_TRAB = "_s + SqlTexto(t.centro, 15);
    for (auto rs = c.bd().consulta(u"SELECT ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN,"
                                                  " ACTCT_NUM_TUR_01, ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04,"
                                                  " ACTCT_NUM_TUR_05, ACTCT_NUM_TUR_06, ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08,"
                                                  " ACTCT_NUM_TUR_09 FROM CPRACTCT WHERE ACTCT_MAQUINA IN ("_s +
                                   maquinas + u") AND ACTCT_DATA_INI"_s + dias.arg(u"ACTCT_DATA_INI"_s));
         !rs.eof(); rs.proximo()) {
        QStringList v;
        for (int i = 0; i < 14; ++i)
            v << SqlTexto(rs.texto(i));
        r.turnos << u"("_s + v.join(u", "_s) + u")"_s;
    }
    const QString recursos = u"(ACCMO_TABELA = 'MAQN' AND ACCMO_RECURSO IN ("_s + maquinas +
                             u")) OR (ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = "_s + SqlTexto(t.subcentro, 15) +
                             u") OR (ACCMO_TABELA = 'CTRB' AND ACCMO_RECURSO = "_s + SqlTexto(t.centro, 15) +
                             u")"_s;
    for (auto rs = c.bd().consulta(u"SELECT ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR,"
                                                  " ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP FROM CPRACCMO"
                                                  " WHERE ("_s +
                                   recursos + u") AND ACCMO_DATA"_s + dias.arg(u"ACCMO_DATA"_s));
         !rs.eof(); rs.proximo()) {
        QStringList v{SqlTexto(rs.texto(0)), SqlTexto(rs.texto(1)), SqlTexto(rs.texto(2))};
        for (int i = 3; i < 9; ++i)
            v << SqlDecimal(rs.campo(i).toDouble(), 2);
        r.capacidade << u"("_s + v.join(u", "_s) + u")"_s;
    }
    return r;
}

// The reference of a save: the same rows written set-based, one insert per table that updates
// the rows already there, in one transaction.
void GravaLinhasMatriz(Contexto& c, const LinhasMatriz& l)
{
    plat::Transacao t(c.bd());
    QString turnos;
    for (int n = 1; n <= 9; ++n)
        turnos += (n > 1 ? u", "_s : QString()) +
                  u"ACTCT_NUM_TUR_%1 = excluded.ACTCT_NUM_TUR_%1"_s.arg(n, 2, 10, QLatin1Char('0'));
    if (!l.turnos.isEmpty())
        c.bd().executa(u"INSERT INTO CPRACTCT (ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI, ACTCT_DATA_FIN,"
                                      " ACTCT_NUM_TUR_01, ACTCT_NUM_TUR_02, ACTCT_NUM_TUR_03, ACTCT_NUM_TUR_04, ACTCT_NUM_TUR_05,"
                                      " ACTCT_NUM_TUR_06, ACTCT_NUM_TUR_07, ACTCT_NUM_TUR_08, ACTCT_NUM_TUR_09) VALUES "_s +
                       l.turnos.join(u", "_s) +
                       u" ON CONFLICT (ACTCT_EMPRESA, ACTCT_UNIDADE, ACTCT_MAQUINA, ACTCT_DATA_INI) DO UPDATE SET "_s +
                       turnos);
    if (!l.capacidade.isEmpty())
        c.bd().executa(u"INSERT INTO CPRACCMO (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA, ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_PROGR,"
                                      " ACCMO_TEMPO_IMPRE, ACCMO_TEMPO_CAPAC, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP) VALUES "_s +
                       l.capacidade.join(u", "_s) +
                       u" ON CONFLICT (ACCMO_TABELA, ACCMO_RECURSO, ACCMO_DATA) DO UPDATE SET ACCMO_TEMPO_BRUTO ="
                                      " excluded.ACCMO_TEMPO_BRUTO, ACCMO_TEMPO_IMPRE = excluded.ACCMO_TEMPO_IMPRE,"
                                      " ACCMO_TEMPO_CAPAC = excluded.ACCMO_TEMPO_CAPAC"_s);
    t.confirma();
}

// "&Turnos no Subcentro" of the busiest subcentre over the analysis' period (its first 31 days)
// loaded, then "&Alterar" with the first worked shift of its first worked day unticked: the save
// and the matrix loaded again. References: the machines' shift rows and the calendar of the days
// read raw; for the save, the rows it wrote written again set-based and that raw read. On PostgreSQL the company and unit's
// shift rows and the capacity rows are copied aside and those that differ put back (bench/Medida.h GuardaTabelas).
void MatrizDeTurnos(Contexto& c, QTextStream& out, const Filtros& f, const QString& subcentro)
{
    std::unique_ptr<bench::GuardaTabelas> guarda;
    if (Tipo(c) == TipoBanco::Postgresql)
        guarda = std::make_unique<bench::GuardaTabelas>(
            c, QStringList(), out,
            QVector<bench::ParteTabela>{bench::DaEmpresaUnidade(c, "CPRACTCT", "ACTCT"), bench::TabelaInteira("CPRACCMO")});
    const turnos::ParametrosMatriz parametros{subcentro, f.dataIni, f.dataFim};
    turnos::MatrizTurnos m;
    const auto leRaw = [&] {
        const QString fim = m.dias.isEmpty() ? f.dataFim : m.dias.last().data;
        const int turnos = LeCampos(c, u"SELECT * FROM CPRACTCT, CPRACCTR WHERE ACCTR_SUB_CENTRO = "_s +
                                           SqlTexto(subcentro, 15) +
                                           u" AND ACTCT_MAQUINA = ACCTR_MAQUINA AND ACTCT_DATA_INI >= "_s +
                                           SqlTexto(f.dataIni) + u" AND ACTCT_DATA_INI <= "_s + SqlTexto(fim));
        const int dias = LeCampos(c, u"SELECT * FROM CPRACALE WHERE ACALE_DATA >= "_s + SqlTexto(f.dataIni) +
                                         u" AND ACALE_DATA <= "_s + SqlTexto(fim));
        return u"%1 linhas de turnos, %2 dias do calendário"_s.arg(turnos).arg(dias);
    };
    ComReferencia(
        c, out, u"matriz de turnos do subcentro mais ocupado"_s, 3,
        [&] {
            m = turnos::LeMatrizTurnos(c, parametros);
            return u"%1, %2 dias, %3 máquinas"_s.arg(subcentro.trimmed()).arg(m.dias.size()).arg(m.maquinas);
        },
        leRaw);
    for (turnos::DiaMatriz& d : m.dias) {
        const auto turno = std::find(d.turnos.begin(), d.turnos.end(), true);
        if (turno != d.turnos.end()) {
            *turno = false;
            break;
        }
    }
    const capacidade::TurnosSubcentro t = turnos::TurnosParaGravar(c, m, subcentro);
    QString detalhe;
    const bench::Tempo grava = bench::MelhorDe(c, 3, [&] {
        const capacidade::Resultado r = capacidade::GravaTurnos(c, t);
        detalhe = r.desfecho == capacidade::Desfecho::Ok ? u"%1 máquinas-dia"_s.arg(r.maquinasDia)
                                                          : u"FALHOU"_s;
        m = turnos::LeMatrizTurnos(c, parametros);
    });
    const LinhasMatriz linhas = LeLinhasMatriz(c, t);
    QString detalheRef;
    const bench::Tempo referencia = bench::MelhorDe(c, 3, [&] {
        GravaLinhasMatriz(c, linhas);
        detalheRef = u"%1 linhas de turnos e %2 de capacidade; "_s.arg(linhas.turnos.size()).arg(linhas.capacidade.size()) +
                     leRaw();
    });
    bench::Linha(out, u"grava a matriz de turnos e a lê de novo"_s, grava, referencia,
                 detalhe + u"; referência: "_s + detalheRef);
}

int main(int argc, char** argv)
{
    // The printed report runs on the screen; without a display it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede a carga de demanda do MRP, a ocupação e a consulta de eventos."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    bench::OpcaoPostgresql(p);
    p.addOption({u"inicio"_s, u"Necessidade inicial DDMMYYYY (padrão: hoje)."_s, u"data"_s});
    p.addOption({u"perfil"_s, u"Mostra o plano do SQLite de cada comando."_s});
    p.addOption({u"detalhes"_s, u"Só a carga, a ocupação, a semana de eventos e os detalhes de um evento."_s});
    p.addOption({u"carga"_s, u"Só a carga demanda (diferencial e completa)."_s});
    p.addOption({u"paginas"_s,
                 u"No PostgreSQL, conta as páginas que o servidor leu de fora do seu cache e nele na carga "
                                "sem nada a mudar e na sua referência (espera um segundo antes de cada contagem, fora das medidas)."_s});
    p.addOption({u"estrutura"_s, u"Só as duas estruturas do evento com mais filhos."_s});
    p.addOption({u"eventos"_s, u"Só a tela da consulta de eventos, todos até o limite da grade."_s});
    p.addOption({u"consultas"_s,
                 u"Só o plano de produção, os itens sem seqüência, os eventos em atraso e os documentos dos eventos."_s});
    p.addOption({u"plano"_s, u"Só o plano de produção e os itens sem seqüência."_s});
    p.addOption({u"atrasos"_s, u"Só os eventos em atraso e os documentos dos eventos."_s});
    p.addOption({u"impressao"_s,
                 u"Só a consulta de eventos e a sua impressão como no programa (para medir a memória)."_s});
    p.addOption({u"relatorio"_s, u"Só o relatório dos eventos, todos até o limite da grade."_s});
    p.process(app);
    QTemporaryDir pasta;
    // The queries alone write nothing: no table is put aside on PostgreSQL. The loads write the
    // company and unit's routing demand, of which only the rows that differ are put back.
    const bool consultas = p.isSet(u"consultas"_s) || p.isSet(u"eventos"_s) ||
                           p.isSet(u"plano"_s) || p.isSet(u"atrasos"_s) ||
                           p.isSet(u"impressao"_s) || p.isSet(u"relatorio"_s);
    const bench::PartesGuardadas guardadas = [consultas](const Contexto& c) {
        return consultas ? QVector<bench::ParteTabela>() : QVector<bench::ParteTabela>{bench::DaEmpresaUnidade(c, "DEMANDAMRP")};
    };
    const int saida = bench::RodaNaCopia(p, u"crp.db"_s, {}, guardadas, [&](Contexto& c, QTextStream& out, QTextStream&) {
        c.programa.codigoAplicacao = u"QORCRP"_s;
        const bool pg = Tipo(c) == TipoBanco::Postgresql;
        QDate ini = QDate::currentDate();
        if (p.isSet(u"inicio"_s))
            ini = QDate::fromString(p.value(u"inicio"_s), u"ddMMyyyy"_s);
        const QDate fim = ini.addDays(6 - ini.dayOfWeek() % 7 + 63); // ten calendar weeks
        const Filtros f = FiltrosDosCampos(ini.toString(u"ddMMyyyy"_s), fim.toString(u"ddMMyyyy"_s),
                                           QString(), u"ZZZZZZZZZZZZZZZ"_s);
        const auto semanas = CortaSemanas(ini, fim);
        out << "banco " << c.gTipoBanco << ", empresa " << c.gEmpresa << ", unidade " << c.gUnidade.trimmed() << ", necessidade de "
            << ini.toString(u"dd/MM/yyyy"_s) << " a " << fim.toString(u"dd/MM/yyyy"_s) << " ("
            << semanas.size() << " semanas); eventos: " << c.bd().consulta(u"SELECT COUNT(*) FROM PLNAEVEN"_s).texto(0)
            << "\n";

        FiltrosEventos tipico = Todos();
        tipico.inicioIni = f.dataIni;
        tipico.inicioFim = QDate::fromString(f.dataIni, u"yyyyMMdd"_s).addDays(6).toString(u"yyyyMMdd"_s);
        tipico.procedenciaIni = tipico.procedenciaFim = u"F"_s;

        if (p.isSet(u"perfil"_s)) {
            for (const QString& sql : {SqlCarregaDemandaMrp(c, f.dataFim), SqlDemandaMrp(c, f, 1.0, false),
                                       SqlListaEventos(c, tipico), SqlContaComponentes(c, tipico), SqlListaEventos(c, Todos()),
                                       SqlEventosAtraso(c, TodosAtrasos(), DiaDeHojeServidor(c), Grade::kLimiteLinhasPadrao),
                                       SqlDocumentosEventos(c, TodosAtrasos(), {}, DiaDeHojeServidor(c),
                                                            Grade::kLimiteLinhasPadrao)}) {
                out << sql << "\n";
                const QString explica = pg ? u"EXPLAIN "_s : u"EXPLAIN QUERY PLAN "_s;
                for (auto plano = c.bd().consulta(explica + sql); !plano.eof(); plano.proximo())
                    out << "  plano: " << plano.texto(pg ? 0 : 3) << "\n";
            }
            return 0;
        }

        if (p.isSet(u"estrutura"_s)) {
            EstruturasAbertas(c, out);
            return 0;
        }
        if (p.isSet(u"eventos"_s)) {
            EventosNaTela(c, out);
            return 0;
        }
        if (p.isSet(u"impressao"_s)) {
            ImpressaoEventos(c, out, pasta.path());
            return 0;
        }
        if (p.isSet(u"relatorio"_s)) {
            RelatorioEventos(c, out, pasta.path());
            return 0;
        }
        if (p.isSet(u"consultas"_s)) {
            EventosNaTela(c, out);
            Plano(c, out, ini);
            Atrasos(c, out);
            return 0;
        }
        if (p.isSet(u"plano"_s) || p.isSet(u"atrasos"_s)) {
            if (p.isSet(u"plano"_s))
                Plano(c, out, ini);
            if (p.isSet(u"atrasos"_s))
                Atrasos(c, out);
            return 0;
        }
        // "Carga Demanda": differential over the plant's rows (loaded to the calendar's end), again
        // with nothing to change beside what it must read (the open events' routing rows and the
        // table's rows), then the full reload.
        QString desfecho;
        const auto carga = [&](ModoCarga modo) {
            const auto r = CarregaDemandaMrp(c, f.dataFim, modo);
            desfecho = r.desfecho != DesfechoCarga::Ok
                           ? u"FALHOU: "_s + (r.erro ? r.erro->descricao() : QString())
                           : u"%1 linhas excluídas, %2 alteradas, %3 incluídas"_s
                                 .arg(r.excluidas)
                                 .arg(r.alteradas)
                                 .arg(r.incluidas);
        };
        Mede(c, out, u"carga demanda (diferencial)"_s, [&] {
            carga(ModoCarga::Diferencial);
            return desfecho;
        });
        {
            // The server's page counts around each timed part, when asked (untimed).
            const bool paginas = p.isSet(u"paginas"_s);
            const auto conta = [&] { return paginas ? bench::PaginasLidasPeloServidor(c) : bench::PaginasDoServidor{}; };
            const bench::PaginasDoServidor antesProjeto = conta();
            const bench::Tempo projeto = bench::Mede(c, [&] { carga(ModoCarga::Diferencial); });
            const bench::PaginasDoServidor depoisProjeto = conta();
            // The reference reads what the pass must read: the open events' primary routing rows,
            // as the events give them (repeated when several events share a key, as the pass
            // reads them), and the company and unit's rows of the table. On SQLite, whose pass
            // reads both whole and compares them in the program, both read raw to their last row.
            // On PostgreSQL, whose pass compares them inside the server and receives only the
            // rows that differ, both read once inside the server and counted in one statement
            // (planned as the server likes, its parallel workers too), in a transaction with the
            // pass's working memory: nothing shipped and nothing compared, the least the pass can
            // cost there.
            const QString leitura = SqlCarregaDemandaMrp(c, f.dataFim);
            const QString rotas = leitura.mid(leitura.indexOf(u"SELECT DISTINCT"_s))
                                      .section(u" AND NOT EXISTS"_s, 0, 0)
                                      .replace(u"SELECT DISTINCT "_s, u"SELECT "_s);
            const QString linhas = u"SELECT * FROM DEMANDAMRP"_s +
                                   SqlExcluiDemandaMrp(c).mid(SqlExcluiDemandaMrp(c).indexOf(u" WHERE "_s));
            const QString contadas = u"SELECT (SELECT COUNT(*) FROM ("_s + rotas +
                                     u") R), (SELECT COUNT(*) FROM ("_s + linhas + u") T)"_s;
            QString rotasLidas, linhasLidas;
            const bench::PaginasDoServidor antesReferencia = conta();
            const bench::Tempo referencia = bench::Mede(c, [&] {
                if (!pg) {
                    rotasLidas = QString::number(bench::LeTudo(c, rotas));
                    linhasLidas = QString::number(bench::LeTudo(c, linhas));
                    return;
                }
                plat::Transacao t(c.bd());
                MemoriaDeTrabalhoNaTransacao(c);
                auto rs = c.bd().consulta(contadas);
                rotasLidas = rs.texto(0);
                linhasLidas = rs.texto(1);
                t.confirma();
            });
            const QString lidas = u"as %1 rotas dos eventos abertos e as %2 linhas da tabela "_s.arg(rotasLidas, linhasLidas) +
                                  (pg ? u"contadas no servidor"_s : u"lidas"_s);
            const bench::PaginasDoServidor depoisReferencia = conta();
            bench::Linha(out, u"carga demanda (diferencial, nada a mudar)"_s, projeto, referencia,
                         desfecho + u"; referência: "_s + lidas);
            if (paginas && antesProjeto.fora >= 0)
                out << "  páginas lidas: projeto " << bench::PaginasEntre(antesProjeto, depoisProjeto) << "; referência "
                    << bench::PaginasEntre(antesReferencia, depoisReferencia) << "\n";
        }
        Mede(c, out, u"carga demanda (completa)"_s, [&] {
            carga(ModoCarga::Completa);
            return desfecho;
        });
        if (p.isSet(u"carga"_s))
            return 0;
        QVector<QVector<QStringList>> grades;
        for (const Leitura l : {Leitura::Conjunto, Leitura::PorComando})
            Mede(c, out, l == Leitura::Conjunto ? u"ocupação (em conjunto)"_s : u"ocupação (um comando por subcentro)"_s,
                 [&] {
                     const auto r = ConsultaOcupacaoMrp(c, f, semanas, FatorOcupacao(c), l);
                     grades.append(GradeOcupacao(r));
                     int acima = 0;
                     for (const LinhaOcupacao& x : r.linhas)
                         acima += x.diferenca() < 0;
                     return u"%1 subcentros, %2 acima da capacidade"_s.arg(r.linhas.size()).arg(acima);
                 });
        out << "as duas leituras dão a mesma grade: " << (grades.at(0) == grades.at(1) ? "sim" : "NÃO") << "\n";

        // The analysis with its headcount per shift and week. The per-shift-and-week path (a
        // statement per subcentre's capacity and per shift and week), hundreds of times slower, is
        // no reference: the line has none and gives that path's time in its detail.
        const QString comDemanda = SqlSubcentrosComDemandaMrp(c, f);
        ResultadoOcupacao analise;
        {
            QString detalhe, detalhePorComando;
            const bench::Tempo t = bench::MelhorDe(c, 3, [&] {
                analise = ConsultaOcupacaoMrp(c, f, semanas, FatorOcupacao(c));
                const ResultadoMOD m = CarregaMOD(c, f, analise, comDemanda);
                detalhe = u"%1 subcentros, %2 turnos"_s.arg(analise.linhas.size()).arg(m.turnos.size());
            });
            const bench::Tempo porComando = bench::Mede(c, [&] {
                const auto r = ConsultaOcupacaoMrp(c, f, semanas, FatorOcupacao(c), Leitura::PorComando);
                const ResultadoMOD m = CarregaMOD(c, f, semanas, Leitura::PorComando, comDemanda);
                detalhePorComando = u"%1 subcentros, %2 turnos"_s.arg(r.linhas.size()).arg(m.turnos.size());
            });
            bench::Linha(out, u"ocupação com MOD por turno e semana"_s, t, bench::Tempo{},
                         detalhe + u"; um comando por subcentro e por turno e semana: %1 s, %2 comandos, %3"_s
                                       .arg(QString::number(porComando.s, 'f', 3))
                                       .arg(porComando.comandos)
                                       .arg(detalhePorComando));
        }
        // The busiest subcentre's items and its largest item's events, beside the rows they sum
        // read raw; the hours and days read with two statements per row are shown after each. The
        // subcentre and item are named in the lines' details: a line is the same operation at every
        // scale.
        QString subcentro;
        double maior = -1;
        for (const LinhaOcupacao& l : analise.linhas)
            if (l.demanda > maior) {
                maior = l.demanda;
                subcentro = l.subcentro;
            }
        if (!subcentro.isEmpty()) {
            QVector<DemandaItem> itens;
            ComReferencia(
                c, out, u"itens do subcentro mais ocupado"_s, 3,
                [&] {
                    itens = ItensDoSubcentroMrp(c, f, subcentro, FatorOcupacao(c));
                    return u"%1, %2 itens"_s.arg(subcentro.trimmed()).arg(itens.size());
                },
                [&] { return u"%1 linhas"_s.arg(LeCampos(c, SqlLinhasDemandaSubcentroMrp(c, f, subcentro))); });
            Mede(c, out, u"itens do subcentro, dois comandos por item"_s, [&] {
                return u"%1 itens"_s.arg(ItensDoSubcentroMrp(c, f, subcentro, FatorOcupacao(c), Leitura::PorComando).size());
            });
            DemandaItem item;
            for (const DemandaItem& i : itens)
                if (i.horas > item.horas)
                    item = i;
            ComReferencia(
                c, out, u"eventos do maior item do subcentro"_s, 3,
                [&] {
                    return u"%1, %2 eventos"_s.arg(item.produto.trimmed()).arg(
                        EventosDoItemMrp(c, f, subcentro, item.produto, item.revisao, FatorOcupacao(c)).size());
                },
                [&] {
                    return u"%1 linhas"_s.arg(
                        LeCampos(c, SqlLinhasDemandaSubcentroMrp(c, f, subcentro, item.produto, item.revisao)));
                });
            Mede(c, out, u"eventos do item, dois comandos por evento"_s, [&] {
                return u"%1 eventos"_s.arg(
                    EventosDoItemMrp(c, f, subcentro, item.produto, item.revisao, FatorOcupacao(c), Leitura::PorComando).size());
            });
            MatrizDeTurnos(c, out, f, subcentro);
        }

        QVector<QVector<QStringList>> eventos;
        auto consulta = [&](const FiltrosEventos& fe, LeituraEventos l) {
            const auto r = ConsultaEventos(c, fe, Grade::kLimiteLinhasPadrao, l);
            eventos.append(GradeEventos(r));
            return u"%1 eventos (%2 planejados, %3 firmes), %4 produtos, %5 componentes%6"_s
                .arg(r.linhas.size())
                .arg(r.planejados)
                .arg(r.firmes)
                .arg(r.produtos)
                .arg(r.componentes)
                .arg(r.excedeu ? u", limite da grade"_s : QString());
        };
        Mede(c, out, u"eventos, uma semana de início, procedência F (em conjunto)"_s,
             [&] { return consulta(tipico, LeituraEventos::Conjunto); });
        Mede(c, out, u"eventos, uma semana de início, procedência F (quatro leituras por evento)"_s,
             [&] { return consulta(tipico, LeituraEventos::PorLinha); });
        out << "as duas leituras dão a mesma grade: " << (eventos.at(0) == eventos.at(1) ? "sim" : "NÃO") << "\n";
        if (!p.isSet(u"detalhes"_s)) {
            Mede(c, out, u"eventos, todos até o limite da grade (em conjunto)"_s,
                 [&] { return consulta(Todos(), LeituraEventos::Conjunto); });
            RelatorioEventos(c, out, pasta.path());
            Plano(c, out, ini);
            Atrasos(c, out);
        }

        EstruturasAbertas(c, out);

        // The virtual stock of the item with the most open orders and allocations.
        const QString item = bench::PrimeiroValor(
            c, u"SELECT AOPSF_COD_ITEM FROM CPRAOPSF WHERE AOPSF_DATA_TER = '00000000' GROUP BY AOPSF_COD_ITEM"
                              " ORDER BY COUNT(*) DESC, AOPSF_COD_ITEM"_s);
        ComReferencia(
            c, out, u"estoque virtual do item de mais OPs abertas"_s, 20,
            [&] { return u"%1, %2 datas"_s.arg(item.trimmed()).arg(LeEstoqueVirtualItem(c, item).size()); },
            [&] {
                return u"%1 datas"_s.arg(LeCampos(
                    c, u"SELECT * FROM VIEWMPSESTQVITS WHERE COD_ITEM = "_s + SqlTexto(Pad(item, 16)) +
                           u" ORDER BY DATA"_s));
            });
        // The event in detail: the first event with a parent and a child.
        const QString evento = bench::PrimeiroValor(
            c, u"SELECT MIN(AEVEN_NUM_EVENTO) FROM PLNAEVEN WHERE AEVEN_P_SUPERIOR <> '0000000000' AND AEVEN_P_INFERIOR <> 0"_s);
        // The child's ten digits from the integer column.
        const QString filho = pg ? u"lpad(CAST(E.AEVEN_P_INFERIOR AS VARCHAR), 10, '0')"_s
                                 : u"substr('0000000000' || E.AEVEN_P_INFERIOR, -10)"_s;
        ComReferencia(
            c, out, u"evento detalhado, o primeiro com pai e filho"_s, 20,
            [&] {
                const EventoDetalhado d = LeEventoDetalhado(c, evento);
                return u"%1: pai %2, filho %3, entrega %4"_s
                    .arg(evento, d.pai ? u"sim"_s : u"não"_s, d.filho ? u"sim"_s : u"não"_s,
                         d.entrega ? u"sim"_s : u"não"_s);
            },
            [&] {
                // One statement: the event, its delivery, parent and child rows, raw.
                return u"%1 linhas"_s.arg(LeCampos(
                    c, u"SELECT E.*, M.*, P.*, F.* FROM PLNAEVEN E"
                                      " LEFT JOIN VNDAMSET M ON M.AMSET_EMPRESA = E.AEVEN_EMPRESA AND M.AMSET_UNIDADE = E.AEVEN_UNIDADE"
                                      " AND M.AMSET_APLICACAO = E.AEVEN_APLICACAO AND M.AMSET_PRODUTO = E.AEVEN_PRODUTO"
                                      " AND M.AMSET_REV = E.AEVEN_REV_PRODUTO AND M.AMSET_ENTRE_CONT = E.AEVEN_DAT_ENT_P"
                                      " AND M.AMSET_PRIORIDADE = E.AEVEN_PRIORIDADE"
                                      " LEFT JOIN PLNAEVEN P ON P.AEVEN_EMPRESA = E.AEVEN_EMPRESA AND P.AEVEN_UNIDADE = E.AEVEN_UNIDADE"
                                      " AND P.AEVEN_NUM_EVENTO = E.AEVEN_P_SUPERIOR"
                                      " LEFT JOIN PLNAEVEN F ON F.AEVEN_EMPRESA = E.AEVEN_EMPRESA AND F.AEVEN_UNIDADE = E.AEVEN_UNIDADE"
                                      " AND F.AEVEN_NUM_EVENTO = "_s + filho +
                           u" WHERE E.AEVEN_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                           u" AND E.AEVEN_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                           u" AND E.AEVEN_NUM_EVENTO = "_s + SqlTexto(evento)));
            });
        return 0;
    });
    // On PostgreSQL the loads leave the table's old row versions behind (the full reload alone
    // some 165,000 at the scale-100 plant), and its file grows: the next run would read more.
    // Once the rows are put back, the table is vacuumed and its statistics taken again, after
    // every measure.
    const QString pg = p.value(u"postgresql"_s);
    if (saida == 0 && !consultas && !pg.isEmpty() && !p.isSet(u"perfil"_s) &&
        !p.isSet(u"estrutura"_s)) {
        QTextStream out(stdout);
        try {
            Contexto c;
            bench::Abre(c, pg, QString(), QString(), false);
            QElapsedTimer relogio;
            relogio.start();
            c.bd().executa(u"VACUUM (ANALYZE) DEMANDAMRP"_s);
            out << "limpeza, fora das medidas: VACUUM (ANALYZE) DEMANDAMRP depois de repostas as linhas, "
                << QString::number(relogio.elapsed() / 1000.0, 'f', 3) << " s\n";
        } catch (const plat::Erro& e) {
            out << "limpeza, fora das medidas: VACUUM (ANALYZE) DEMANDAMRP falhou: " << e.descricao() << "\n";
        }
    }
    return saida;
}
