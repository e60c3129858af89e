/*
 * Compares planned with reported hours in a grid whose rows are read in steps while a running
 * total grows beside them. The constructor fills a query definition with lambdas, hands it to
 * declaraAcompanhamento, and creates the level options and check boxes afterwards, so the lambdas
 * may look at those controls only when they are called. Starting a query snapshots the controls in
 * consultado_ and empties resultado_; each row then passes through linha(), which feeds the total.
 * The report's title, filter line, headings and row layout go by the snapshot, so they describe
 * the rows listed even when the controls have changed since.
 */
#include "sfc/acompanhamento/frmMovSFCPohS.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "sfc/acompanhamento/TextosRelatorio.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kSubIni = u"txtSubCentroInicial"_s, kSubFim = u"txtSubCentroFinal"_s;
const QString kIniIni = u"txtEntregaInicial"_s, kIniFim = u"txtEntregaFinal"_s;
const QString kNecIni = u"txtNecessidadeInicial"_s, kNecFim = u"txtNecessidadeFinal"_s;
const QString kSubcentro = u"Subcentro"_s, kOP = u"OP"_s, kDescricao = u"Descricao"_s,
              kOperacao = u"Operacao"_s, kPrevista = u"Prevista"_s, kApontada = u"Apontada"_s,
              kPercentual = u"Percentual"_s;

QString T(const char* s) { return QString::fromUtf8(s); }

// The efficiency as shown on screen and in print: two decimals and " %".
QString TextoEficiencia(double prevista, double apontada) { return NumeroTela(EficienciaHoras(prevista, apontada), 2) + T(" %"); }

// Shared by the listed rows and the grand total. The three figures go into the record as plain
// numbers, which is what the sort by value needs; the percentage also gets a cell text, because
// its display carries the " %" that the number lacks.
LinhaCalculada Figuras(double prevista, double apontada)
{
    LinhaCalculada l;
    l.registro.define(kPrevista, prevista);
    l.registro.define(kApontada, apontada);
    l.registro.define(kPercentual, EficienciaHoras(prevista, apontada));
    l.celulas.insert(kPercentual, TextoEficiencia(prevista, apontada));
    return l;
}

// The three figures at their print columns.
void Valores(QString& l, const QString& prevista, const QString& apontada, const QString& percentual)
{
    // The fields take columns 110-125, 127-142 and 144-155, one blank between them. The texts cut
    // in d.relatorio.linhas and the headings in titulosDe are set to these positions, so moving
    // one means moving the others.
    ColocaNumero(l, 110, 16, prevista);
    ColocaNumero(l, 127, 16, apontada);
    ColocaNumero(l, 144, 12, percentual);
}

} // namespace

frmMovSFCPohS::frmMovSFCPohS(Contexto& c, QWidget* pai)
    : FormAcompanhamento(c, u"frmMovSFCPohS"_s,
                         T("Comparativo de horas previstas x horas apontadas por Subcentro/Operação"), pai)
{
    const FonteConsulta subcentros = Fonte::lista(T("Selecione um Subcentro"), [](Contexto& x) { return SqlSubcentrosEmpresa(x); });
    DefinicaoConsulta d;
    d.filtros = FaixaDeCodigos({kSubIni, kSubFim, T("Subcentro"), kLargSubcentro, T("Código do Subcentro inicial. F2 - Consulta Subcentros."),
                                T("Código do Subcentro final. F2 - Consulta Subcentros."), kMsgSubcentroHoras, true, subcentros, {}});
    d.filtros << data(kIniIni, T("Início da OP"), T("Informe a data de início da OP. F2 - Consulta Calendário."))
              << data(kIniFim, {}, T("Informe a data de início da OP. F2 - Consulta Calendário."), kIniIni)
              << data(kNecIni, T("Necessidade da OP"), T("Informe a data de necessidade da OP inicial. F2 - Consulta Calendário."))
              << data(kNecFim, {}, T("Informe a data de necessidade da OP final. F2 - Consulta Calendário."), kNecIni);
    // The order and operation columns by level; the figures sort by the row's values.
    using K = ColunaConsulta;
    // Looks at the option buttons when called, not now: optResumo_ still holds null pointers here
    // and is filled near the end of the constructor. The columns therefore follow the buttons as
    // they stand, while the report follows consultado_.
    const auto nivel = [this] { return Escolhida(optResumo_, PorOperacao); };
    const QVector<K> numeros{K::numero(T("Horas Previstas"), kPrevista).ordenadaPeloValor(),
                             K::numero(T("Horas Apontadas"), kApontada).ordenadaPeloValor(),
                             K::texto(T("% de Eficiência"), kPercentual, AlinDireita).ordenadaPeloValor()};
    d.colunas = QVector<K>{K::texto(T("Subcentro"), kSubcentro),
                           K::texto(T("OP"), kOP).visivelQuando([nivel](const ValoresFiltro&) { return nivel() >= PorSubcentroOP; }),
                           K::texto(T("Descrição"), kDescricao),
                           K::texto(T("Operação"), kOperacao).visivelQuando([nivel](const ValoresFiltro&) { return nivel() == PorOperacao; })} +
                numeros;
    // The rows as the statement's come; the grand total once the last came.
    d.linhasEmPassos = [this](FormConsulta&) {
        // Snapshot and reset come before the first row is read. linha() adds to resultado_ as rows
        // arrive, so without the reset a second query would add its hours to those of the first.
        consultado_ = filtro();
        resultado_ = ResultadoHorasSubcentro();
        // The reader is held by a shared pointer because rows are still drawn from it after this
        // lambda has returned. It works from the same snapshot that the report reads later.
        return PartesDoLeitor(std::make_shared<LeituraHorasSubcentro>(ctx(), consultado_),
                              [this](const LinhaHorasSubcentro& l) { return linha(l); });
    };
    // Subtotal rows and separators have a meaning only under the rows they close, so a list made
    // with subtotals can't be sorted. The snapshot decides, not the check box, which may have been
    // changed since the query.
    d.ordenaQuando = [this](const FormConsulta&) { return !consultado_.subTotal; };
    d.colunasFixas = 1;
    d.dicaGradeDe = [this](const FormConsulta&) {
        return chkSubTotal_->isChecked()
                   ? T("Consultando informações conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção")
                   : T("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    };
    d.totais.dica = T("F2-Copia seleção");
    // Must follow the filling of d.colunas: the totals grid takes the same columns, with their
    // visibility rules, so its figures have the same fields and order as those above.
    d.totais.colunas = d.colunas;
    // The four text columns ahead of the figures lose their headings. The count is tied to the
    // column list above: a text column added there needs this limit raised, or its heading would
    // appear over the total.
    for (int i = 0; i < 4; ++i)
        d.totais.colunas[i].titulo.clear();
    // Index 2 is the description, the one text column besides the subcentre that is shown at all
    // three levels, so the caption stays visible whichever level is chosen.
    d.totais.colunas[2].titulo = T("Total Geral");
    // The total's efficiency is worked out from the summed hours, not averaged from the rows'
    // percentages.
    d.totais.linhas = [this](FormConsulta&) { return QVector<LinhaCalculada>{Figuras(resultado_.prevista, resultado_.apontada)}; };

    d.relatorio.captionMenu = T("3.3.5.4-. Comparativo de horas por Subcentro/Operação");
    d.relatorio.tituloDe = [this](const FormConsulta&) -> QString {
        const FiltroHorasSubcentro& f = consultado_;
        // Indexed directly by the level, so the entries must keep the order of the level values
        // and cover each of them.
        const QString niveis[3] = {T("POR SUBCENTRO"), T("POR SUBCENTRO/OP"), T("POR SUBCENTRO/OP/OPERAÇÃO")};
        return T("COMPARATIVO DE HORAS PREVISTAS X HORAS APONTADAS ") + niveis[f.nivel] +
               (f.emProcesso && f.encerradas ? T(" - OPS EM PROCESSO E ENCERRADAS")
                : f.emProcesso               ? T(" - OPS EM PROCESSO")
                                             : T(" - OPS ENCERRADAS"));
    };
    d.relatorio.linhasFiltro = [this](const FormConsulta&) {
        const FiltroHorasSubcentro& f = consultado_;
        return QStringList{LinhaEm({{1, T("SUBCENTRO DE: ") + f.subcentroInicial + T(" ATÉ ") + f.subcentroFinal},
                                    {55, TextoDatasAcomp(T("DATA DE INÍCIO"), f.inicioInicial, f.inicioFinal)},
                                    {104, TextoDatasAcomp(T("DATA DE NECESSIDADE"), f.necessidadeInicial, f.necessidadeFinal)}})};
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        QVector<QPair<int, QString>> t{{1, T("SUBCENTRO")}};
        // Column 17 holds the order at this level and the next; at the subcentre level the
        // description starts there instead, and no heading is printed over it.
        if (consultado_.nivel >= PorSubcentroOP)
            t << qMakePair(17, T("OP"));
        if (consultado_.nivel == PorOperacao)
            t << qMakePair(84, T("OPERAÇÃO"));
        t << qMakePair(111, T("HORAS PREVISTAS")) << qMakePair(128, T("HORAS APONTADAS")) << qMakePair(144, T("% EFICIÊNCIA"));
        return QStringList{LinhaEm(t)};
    };
    d.relatorio.contadorCabecalho = 9;
    d.relatorio.reserva = 3;
    // Texts stop before the next print column; a separator prints an empty line.
    d.relatorio.linhas = [this](const FormConsulta& f, int linha) -> QStringList {
        const auto cel = [&](const QString& nome) { return f.celula(linha, nome); };
        // A separator comes from linha() without any values, and the missing planned hours are
        // what identify it. The other rows go through Figuras, which sets that figure even when it
        // is zero.
        if (cel(kPrevista).isEmpty())
            return {QString()};
        QString l;
        switch (consultado_.nivel) {
        case PorSubcentro:
            // The cuts keep the text clear of the figures, which start at 110: 17 + 92 ends at
            // column 108, and so does 28 + 81 in the next case. The subcentre's 15 characters
            // leave column 16 blank.
            l = LinhaEm({{1, cel(kSubcentro).left(15)}, {17, cel(kDescricao).left(92)}});
            break;
        case PorSubcentroOP:
            l = LinhaEm({{1, cel(kSubcentro).left(15)}, {17, cel(kOP).left(10)}, {28, cel(kDescricao).left(81)}});
            break;
        default:
            // With the operation shown the description gives way: 28 + 55 ends at column 82, and
            // the operation from 84, cut at 25, ends at 108 like the texts of the other levels.
            l = LinhaEm({{1, cel(kSubcentro).left(15)}, {17, cel(kOP).left(10)}, {28, cel(kDescricao).left(55)}, {84, cel(kOperacao).left(25)}});
            break;
        }
        Valores(l, cel(kPrevista), cel(kApontada), cel(kPercentual));
        return {l};
    };
    d.relatorio.linhasFinais = [this](const FormConsulta&) {
        QString l = LinhaEm({{1, T("TOTAL GERAL")}});
        // The same three columns as the rows, but formatted here from resultado_, since the total
        // isn't a row of the main grid.
        Valores(l, NumeroTela(resultado_.prevista, 2), NumeroTela(resultado_.apontada, 2), TextoEficiencia(resultado_.prevista, resultado_.apontada));
        return QStringList{QString(), l};
    };
    d.relatorio.reservaFinais = 3;
    // The definition is moved away here and must not be used below; further settings go through
    // the form's own methods.
    declaraAcompanhamento(std::move(d));
    adicionaStatus({false, true, false}, 1, {false, true, true});
    // The buttons follow the order of the level names in the report title; filtro() and the column
    // rules turn the chosen one into a level through Escolhida.
    optResumo_ = adicionaOpcoes(u"fraResumo"_s, T("Resumo"), {T("Subcentro"), T("Subcentro/OP"), T("Subcentro/OP/Operação")},
                                {T("Resumido por Subcentro."), T("Resumido por Subcentro/OP."), T("Resumido por Subcentro/OP/Operação.")},
                                PorOperacao);
    chkSubTotal_ = adicionaMarca(u"chkSubTotal"_s, T("Sub Total"));
    chkOpHorasPrev_ = adicionaMarca(u"chkOpHorasPrev"_s, T("Só OPs com folha de operação"));
    grdConsultaT()->setObjectName(u"grdconsultaT"_s);
    // Every date is an optional limit.
    setProperty("qorDatasOpcionais", true);
}

// Reads the controls as they stand at the call. Subcentre codes are padded to kLargSubcentro and
// dates turned from their typed digits into the form SQL uses. The query calls it once at its
// start and keeps the result; calling it later may give values other than those of the rows
// listed.
FiltroHorasSubcentro frmMovSFCPohS::filtro() const
{
    FiltroHorasSubcentro f;
    f.subcentroInicial = Pad(caixa(kSubIni)->text(), kLargSubcentro);
    f.subcentroFinal = Pad(caixa(kSubFim)->text(), kLargSubcentro);
    f.inicioInicial = DataSql(DigitosData(caixa(kIniIni)));
    f.inicioFinal = DataSql(DigitosData(caixa(kIniFim)));
    f.necessidadeInicial = DataSql(DigitosData(caixa(kNecIni)));
    f.necessidadeFinal = DataSql(DigitosData(caixa(kNecFim)));
    const StatusOP s = status();
    f.emProcesso = s.emProcesso;
    f.encerradas = s.encerradas;
    f.nivel = Escolhida(optResumo_, PorOperacao);
    f.subTotal = chkSubTotal_->isChecked();
    f.soComFolha = chkOpHorasPrev_->isChecked();
    return f;
}

// Turns one row read into a grid row and, as a side effect, passes it to the grand total, so it
// must run exactly once per row of a query.
LinhaCalculada frmMovSFCPohS::linha(const LinhaHorasSubcentro& l)
{
    // Done before the test for a separator: conta() is given each row of whatever type, and
    // nothing is sifted out for it here.
    resultado_.conta(l);
    if (l.tipo == LinhaHorasSubcentro::Separador)
        return LinhaCalculada();
    // The texts go into the record under the names of the columns. The order and operation are set
    // at every level; the columns' visibility rules decide whether they are seen.
    LinhaCalculada x = Figuras(l.prevista, l.apontada);
    x.registro.define(kSubcentro, l.subcentro);
    x.registro.define(kOP, l.op);
    x.registro.define(kDescricao, l.descricao);
    x.registro.define(kOperacao, l.operacao);
    return x;
}

} // namespace qor::sfc
