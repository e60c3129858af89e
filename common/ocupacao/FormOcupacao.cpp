/*
 * Runs an occupation analysis by subcentre and week, shows it in two grids, prints it and opens
 * details of a row. executaConsulta() cuts the period into weeks and keeps weeks, filters,
 * occupation and headcount in members, which the grids and imprime() then share. The two
 * recalculation buttons validate, ask, run their load, report the outcome and query again. A
 * double-click disables the form and opens a selection popup; when the detail window closes,
 * retornoDetalhe() leaves a mark in TChaveFim and focuses cmdLimpar, and eventFilter() answers
 * with a fresh query.
 */
#include "common/base/Textos.h"
#include "common/ocupacao/FormOcupacao.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Contexto.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "common/quadro/Relatorio.h"
#include "common/sessao/MostraErro.h"
#include "common/ocupacao/MostraDesfecho.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace ocupacao;

namespace {

// These names serve the filter definitions, the caixa() lookups and the refusals alike, so a box
// is found only while all of them use the same text.
const QString kCentroTrabalhoFinal = u"txtCentroTrabalhoFinal"_s;
const QString kCentroTrabalhoInicial = u"txtCentroTrabalhoInicial"_s;
const QString kCaixaEntregaFinal = u"txtEntregaFinal"_s;
const QString kCaixaEntregaInicial = u"txtEntregaInicial"_s;

FonteConsulta ListaCentros()
{
    // The query is built inside a function, so the company is taken from the context at the time
    // of the call. ORDER BY 1 sorts by the centre code.
    return Fonte::lista(u"Selecione um Centro de Trabalho"_s, [](Contexto& c) -> QString {
        CondicoesSql w;
        w.compara(u"ACTRB_EMPRESA"_s, u"="_s, c.gEmpresa);
        return u"SELECT ACTRB_CODIGO AS CODIGO, ACTRB_DESCRICAO AS NOME FROM GRLACTRB"_s + w.where() +
               u" ORDER BY 1 "_s;
    });
}

} // namespace

FormOcupacao::FormOcupacao(Contexto& c, const QString& nome, const TextosOcupacao& t, QWidget* pai,
                           DetalhesOcupacao detalhes)
    : FormConsulta(c, nome, u"Analise de Ocupação"_s, pai), textos_(t), detalhes_(std::move(detalhes))
{
    // The cast relies on the checks being given only to this object's own definition, so the form
    // they receive is a FormOcupacao.
    const auto comoOcupacao = [](FormConsulta& f) -> FormOcupacao& { return static_cast<FormOcupacao&>(f); };
    DefinicaoConsulta d;
    d.filtros = {
        FiltroConsulta::data(kCaixaEntregaInicial, t.rotuloInicial, t.dicaInicial)
            .f2(Fonte::calendario())
            .conferida([comoOcupacao](FormConsulta& f) { return comoOcupacao(f).confereDataInicial(); }),
        FiltroConsulta::data(kCaixaEntregaFinal, t.rotuloFinal, t.dicaFinal)
            .f2(Fonte::calendario())
            .conferida([comoOcupacao](FormConsulta& f) { return comoOcupacao(f).confereDataFinal(); }),
    };
    QVector<FiltroConsulta> centros = FaixaDeCodigos(
        {kCentroTrabalhoInicial, kCentroTrabalhoFinal,
         u"Centro de Trabalho Inicial"_s, 15,
         u"Informe o Código do Centro de Trabalho inicial. F2 - Consulta Centros de Trabalho."_s,
         u"Informe o código do Centro de Trabalho Final. F2 - Consulta Centros de Trabalho."_s,
         kMsgCentroInicialMaior, false, ListaCentros(), {}});
    // Each end on its own row; Enter in the final one goes to "&Consultar" (the range's order
    // is checked with the whole filter).
    centros[1].rotulo = u"Centro de Trabalho Final"_s;
    // The range check is copied before conferida() replaces it; the new check still calls it, but
    // only when the whole filter is validated.
    const auto ordem = centros[1].confere;
    centros[1]
        .conferida([ordem](FormConsulta& f) -> Conferencia {
            if (f.emValidacao())
                return ordem(f);
            // On a plain Enter a disabled query button is answered by refusing and pointing back
            // to the initial date.
            if (!f.cmdConsultar()->isEnabled())
                return Recusa{kMsgVerifiquePeriodo, f.caixa(kCaixaEntregaInicial), plat::Icone::Nenhum};
            return {};
        })
        .focoAposEnter(u"cmdConsultar"_s);
    d.filtros += centros;
    // The grid is built by the analysis (a column per week); its header does not sort.
    d.ordenaPeloCabecalho = false;
    d.minimoExportacao = 2;
    d.dicaGrade = u"Consultando a ocupação conforme parâmetros solicitados. F2-Copia seleção"_s;
    d.totais.titulo = u"MOD por Turno/Semana"_s;
    declara(std::move(d));

    // The pointers are taken after declara(), which receives the definitions of these boxes. The
    // date checks and filtrosDaTela() use them directly.
    txtEntregaInicial_ = caixa(kCaixaEntregaInicial);
    txtEntregaFinal_ = caixa(kCaixaEntregaFinal);
    txtCentroTrabalhoInicial_ = caixa(kCentroTrabalhoInicial);
    txtCentroTrabalhoFinal_ = caixa(kCentroTrabalhoFinal);

    cmdRecDemanda_ = adicionaBotao(u"cmdRecDemanda"_s, u"Carga &Demanda"_s, QString());
    cmdRecCapacidade_ = adicionaBotao(u"cmdRecCapacidade"_s, u"Recalcular C&apacidade"_s,
                                      QString(), true);
    connect(cmdRecDemanda_, &QPushButton::clicked, this, &FormOcupacao::cmdRecDemanda_Click);
    connect(cmdRecCapacidade_, &QPushButton::clicked, this, &FormOcupacao::cmdRecCapacidade_Click);

    grdConsultaT()->setToolTip(u"F2-Copia seleção"_s);
    connect(grdconsulta(), &Grade::duploClique, this, [this](int linha, int) { grdconsulta_DblClick(linha); });
    // Needed for the return from a detail window: eventFilter() waits for this button to get the
    // focus.
    cmdLimpar()->installEventFilter(this);
}

FormOcupacao::~FormOcupacao()
{
    // The popup holds callbacks that capture this form, so it is closed along with it.
    if (popup_)
        popup_->close();
}

QString FormOcupacao::dataInicial() const { return Digitos(txtEntregaInicial_->text()); }
QString FormOcupacao::dataFinal() const { return Digitos(txtEntregaFinal_->text()); }

// Refuses a bad date, otherwise writes it back in its expanded form. On Enter the final date
// becomes 30 days later: 15012024 proposes 14022024. During validation the final date is left
// alone, so a period typed by the user survives. The date is dereferenced without a test because
// ConfereDataInicial() has passed it by then.
Conferencia FormOcupacao::confereDataInicial()
{
    ExpandeCaixaData(txtEntregaInicial_);
    const QString msg = ConfereDataInicial(dataInicial());
    if (!msg.isEmpty())
        return Recusa{msg, txtEntregaInicial_};
    txtEntregaInicial_->setText(dataInicial());
    // Enter in a good initial date proposes a month's period.
    if (!emValidacao())
        txtEntregaFinal_->setText(DataDoCampo(dataInicial())->addDays(30).toString(u"ddMMyyyy"_s));
    return {};
}

Conferencia FormOcupacao::confereDataFinal()
{
    ExpandeCaixaData(txtEntregaFinal_);
    // The initial box is expanded too, because the period check needs both ends. If only the
    // initial date is unreadable it gets the blame; if both are, the refusal goes to the final
    // box.
    ExpandeCaixaData(txtEntregaInicial_);
    // A bad initial date is the initial box's fault.
    if (!DataDoCampo(dataInicial()) && DataDoCampo(dataFinal()))
        return Recusa{ocupacao::kMsgDataInvalida, txtEntregaInicial_};
    const QString msg = ConferePeriodo(dataInicial(), dataFinal());
    if (!msg.isEmpty())
        return Recusa{msg, txtEntregaFinal_};
    txtEntregaFinal_->setText(dataFinal());
    return {};
}

Filtros FormOcupacao::filtrosDaTela(bool comCentros) const
{
    // Without centres both ends go in as empty texts, whatever the boxes contain.
    return FiltrosDosCampos(dataInicial(), dataFinal(), comCentros ? txtCentroTrabalhoInicial_->text() : QString(),
                            comCentros ? txtCentroTrabalhoFinal_->text() : QString());
}

void FormOcupacao::executaConsulta()
{
    Contexto& c = ctx();
    const double fator = FatorOcupacao(c);
    MostraFalhas(c);
    // Both dates are dereferenced, so the filter must have passed its checks before this runs.
    semanas_ = CortaSemanas(*DataDoCampo(dataInicial()), *DataDoCampo(dataFinal()));
    // The filters are kept as they were at query time, and CarregaMODTurnos() uses this copy so
    // that its figures belong to the same selection.
    filtros_ = filtrosDaTela();
    ocupacao_ = consulta(filtros_, semanas_, fator);
    // Emptied before anything is shown, so that a headcount load that fails cannot leave the
    // previous query's figures for the report.
    mod_ = {};
    mostraOcupacao(ocupacao_);
    CarregaMODTurnos();
}

void FormOcupacao::CarregaMODTurnos()
{
    Grade& t = *grdConsultaT();
    try {
        mod_ = CarregaMOD(ctx(), filtros_, ocupacao_, comDemanda(filtros_));
        const QVector<QStringList> linhas = GradeMOD(mod_, semanas_);
        // The first column is left-aligned and the rest right-aligned, padded to the heading's
        // length: five headings give one left and four right.
        QVector<int> alinhamentos{AlinEsquerda};
        while (alinhamentos.size() < linhas.first().size())
            alinhamentos.append(AlinDireita);
        preparaGrade(t, linhas.first(), alinhamentos);
        // Column 0 as wide as the result grid's first four columns together.
        const Grade& g = *grdconsulta();
        int largura = 0;
        for (int c = 0; c < 4 && c < g.colunas(); ++c)
            largura += g.largura(c);
        t.setLargura(0, largura);
        // Row 0 is the heading and already went into preparaGrade(), so the data starts at 1.
        for (int i = 1; i < linhas.size(); ++i)
            adicionaLinha(t, linhas.at(i));
    } catch (const plat::Erro& e) {
        // Exceeded capacity is tolerated and the rows added so far are still shown below; other
        // errors go on to the caller.
        if (!CapacidadeExcedida(e))
            throw;
    }
    mostraGrade(t);
    // As high as its rows: the occupation grid takes the rest.
    AlturaDasLinhas(t);
}

void FormOcupacao::mostraOcupacao(const ResultadoOcupacao& r)
{
    const QVector<QStringList> linhas = GradeOcupacao(r);
    // Label left, second column centred, then numbers to the right for as many columns as the
    // heading has.
    QVector<int> alinhamentos{AlinEsquerda, AlinCentro};
    while (alinhamentos.size() < linhas.first().size())
        alinhamentos.append(AlinDireita);
    Grade& g = *grdconsulta();
    preparaGrade(g, linhas.first(), alinhamentos);
    try {
        for (int i = 1; i < linhas.size(); ++i) {
            adicionaLinha(g, linhas.at(i));
            // Grid row i belongs to entry i - 1, as row 0 is the heading. With three subcentres
            // rows 1 to 3 get a record, while the rows after them get none and so cannot be opened
            // by double-click.
            if (i <= r.linhas.size()) {
                // A subcentre row keeps its values for the drill-down.
                const LinhaOcupacao& o = r.linhas.at(i - 1);
                Registro x;
                x.define(u"Subcentro"_s, o.subcentro);
                x.define(u"MOD"_s, o.mod);
                x.define(u"Capacidade"_s, o.capacidade);
                x.define(u"Demanda"_s, o.demanda);
                x.define(u"Diferenca"_s, o.diferenca());
                g.defineRegistro(i, x);
            }
        }
    } catch (const plat::Erro& e) {
        // When the grid is full the user is told and the rows already added stay. Other errors
        // leave the method before the result is marked as listed.
        if (e.numero() != plat::ErroCapacidade)
            throw;
        plat::MsgBox(kMsgExcedeCapacidadeConsulta, plat::Botoes::Ok);
    }
    // Print and export with any result, "Sem movimento" included.
    defineListou(true);
    mostraGrade(g);
    // Weeks that need more than the grid shows widen the window.
    DaEspacoAosTextos(g, -1, this, nullptr, false);
}

bool FormOcupacao::confirma(const QString& pergunta)
{
    // Only an explicit yes gives true; any other answer shows the cancelled message, so callers
    // can simply return.
    if (plat::MsgBox(pergunta, plat::Botoes::SimNao, plat::Icone::Pergunta, QString(), plat::RespNao) ==
        plat::RespSim)
        return true;
    plat::MsgBox(kMsgOperacaoCancelada, plat::Botoes::Ok, plat::Icone::Exclamacao);
    return false;
}

void FormOcupacao::cmdRecDemanda_Click()
{
    {
        // The inner block ends this lock before cmdConsultar_Click() runs below.
        TravaLimparFim trava(this);
        // The question comes second, so it is not asked while the filter is wrong. Either refusal
        // returns without a new query.
        if (!ValidaFiltros() || !confirma(perguntaCargaDemanda()))
            return;
        habilitaDados(false);
        ResultadoCarga r;
        {
            // This block ends the hourglass before the outcome box appears.
            Ampulheta a;
            r = carregaDemanda();
        }
        // The box after the transaction has ended.
        MostraDesfecho(ctx(), r);
        // A failure ends the program and skips the query; the other outcomes go on to it, so the
        // grids are read again after the load.
        if (r.desfecho == DesfechoCarga::Falha) {
            encerraPrograma();
            return;
        }
    }
    cmdConsultar_Click();
}

void FormOcupacao::cmdRecCapacidade_Click()
{
    {
        // Same sequence as cmdRecDemanda_Click(): the lock has to end before the query at the
        // bottom starts.
        TravaLimparFim trava(this);
        if (!ValidaFiltros() || !confirma(kPerguntaRecalculoCapacidade))
            return;
        habilitaDados(false);
        capacidade::Resultado r;
        {
            Ampulheta a;
            // The filter is read from the boxes as they are now, not from filtros_, which may
            // belong to an earlier query.
            const Filtros f = filtrosDaTela();
            r = capacidade::RecalculaCapacidade(ctx(), {f.dataIni, f.dataFim, f.centroIni, f.centroFim, QString()});
        }
        // The box after the transaction has ended.
        capacidade::MostraDesfecho(ctx(), r);
        if (r.desfecho == capacidade::Desfecho::Falha) {
            encerraPrograma();
            return;
        }
    }
    cmdConsultar_Click();
}

void FormOcupacao::grdconsulta_DblClick(int linha)
{
    const Grade& g = *grdconsulta();
    // The clicked row only rules out the heading; the record is taken from the grid's current row.
    // An existing popup blocks a second one.
    if (linha <= 0 || g.linha() <= 0 || popup_)
        return;
    // Only subcentre rows carry a record (not the heading, the blank row, "Total" or "Sem
    // movimento").
    const Registro r = registro(g.linha());
    if (r.vazio() || r.aparado(u"Subcentro"_s).isEmpty())
        return;
    setEnabled(false); // the menu entry stays as it is
    escolhida_ = r;
    // Wraps a detail opener for the popup. A missing opener gives an empty callback, so the popup
    // can tell that this detail does not exist.
    const auto abre = [this](const AbreDetalheOcupacao& a) -> frmGridSele::Detalhe {
        if (!a)
            return {};
        return [this, a](const QString& subcentro) {
            FormBase* f = a(*this, subcentro);
            // Without a window there is no fechou signal to bring the form back, so it is enabled
            // here at once.
            if (!f) {
                setEnabled(true);
                return;
            }
            // Queued, so that retornoDetalhe() runs after the closing window has finished its own
            // event.
            connect(f, &FormBase::fechou, this, &FormOcupacao::retornoDetalhe, Qt::QueuedConnection);
            AbreFilho(this, f);
        };
    };
    popup_ = new frmGridSele(ctx(), this, r.texto(u"Subcentro"_s).left(15), abre(detalhes_.turnos),
                             abre(detalhes_.itens));
    preparaPopup(*popup_);
    popup_->show();
}

void FormOcupacao::retornoDetalhe()
{
    // The order counts: the mark must be set before the focus moves, because the focus event looks
    // for it, and a disabled form cannot give its button the focus.
    TChaveFim = u"Voltar"_s;
    setEnabled(true);
    cmdLimpar()->setFocus();
}

bool FormOcupacao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == cmdLimpar() && TChaveFim == QLatin1String("Voltar")) {
        // The mark is cleared before the query, so focus coming back to cmdLimpar during it does
        // not start another one. One return gives one query.
        TChaveFim.clear();
        cmdConsultar_Click();
    }
    return FormConsulta::eventFilter(o, e);
}

// ------------------------------------------------------------------------------------ report

void FormOcupacao::imprime()
{
    const int n = static_cast<int>(semanas_.size());
    // Five weeks fit on a line. Values are 14 wide and start every 15 columns, so the first covers
    // 65 to 78 and the next begins at 80. Titles are 15 wide and start one column earlier, at 64,
    // so both end at column 78.
    static const int colSemana[] = {65, 80, 95, 110, 125};
    static const int colTitulo[] = {64, 79, 94, 109, 124};

    const auto cabecalho = [&](Relatorio& r) {
        r.cabecalhoPadrao(textos_.captionMenu, u"ANALISE DE OCUPAÇÃO"_s);
        r.proximaLinha();
        const QString ini = dataInicial(), fim = dataFinal();
        QString periodo;
        const QString& p = textos_.palavraPeriodo;
        // The wording depends on which ends are filled: both give a range, only the initial one "A
        // PARTIR DE", only the final one "ATÉ", none "TODAS".
        if (!ini.isEmpty() && !fim.isEmpty())
            periodo = p + u" DE: "_s + DataBarras(DataSql(ini)) + u" ATÉ "_s + DataBarras(DataSql(fim));
        else if (!ini.isEmpty())
            periodo = p + u" A PARTIR DE: "_s + DataBarras(DataSql(ini));
        else if (!fim.isEmpty())
            periodo = p + u" ATÉ: "_s + DataBarras(DataSql(fim));
        else
            periodo = p + u" : TODAS "_s;
        r.escreve(1, periodo);
        r.escreve(textos_.colunaCentros, u"CENTRO DE TRABALHO DE : "_s + txtCentroTrabalhoInicial()->text() +
                          u" ATÉ "_s + txtCentroTrabalhoFinal()->text() + u" "_s);
        r.proximaLinha(2);
        r.escreve(1, u"SUBCENTRO                 MOD CAPACIDADE DISP.          DEMANDA"_s);
        const auto semana = [this](int k) -> QString {
            return u"     SEMANA "_s + QString::number(semanas_[k].numero).rightJustified(3, QLatin1Char(' '));
        };
        for (int k = 0; k < std::min(n, 5); ++k)
            r.escreve(colTitulo[k], semana(k));
        r.escreve(139, u"        DIFERENÇA"_s);
        r.proximaLinha();
        if (n > 5) {
            // Weeks from the sixth on go to a second title line and start again at the left: with
            // seven weeks, indexes 5 and 6 stand at 64 and 79.
            for (int k = 5; k < n; ++k)
                r.escreve(colTitulo[k - 5], semana(k));
            r.escreve(139, u"  "_s);
            r.proximaLinha();
        }
        r.linhaHorizontal();
        // The line count is one higher when the second title line was printed.
        r.setContador(n > 5 ? 10 : 9);
    };

    // One analysis row: its label, then (values given) MOD, capacity, demand, the weeks and
    // the difference, each right-aligned in its field; a blank row passes blank texts. A value
    // wider than its field pushes the rest of the line to the right (LinhaDeCampos).
    const auto linha = [&](Relatorio& rel, const QString& rotulo, const QStringList* valores) {
        rel.iniciaLinha(3);
        QVector<CampoLinha> campos{{1, 0, rotulo}};
        if (valores) {
            campos << CampoLinha{23, 7, valores->at(0)} << CampoLinha{31, 16, valores->at(1)}
                   << CampoLinha{48, 16, valores->at(2)};
            for (int k = 0; k < std::min(n, 5); ++k)
                campos << CampoLinha{colSemana[k], 14, valores->at(3 + k)};
            // The list holds three figures, n weeks and the difference, so the difference is at 3
            // + n: index 10 for seven weeks. It is printed on the first line even when weeks
            // follow on a second.
            campos << CampoLinha{140, 16, valores->at(3 + n)};
        }
        rel.escreve(1, LinhaDeCampos(campos));
        rel.proximaLinha();
        // The second line is also printed for a row without values, so each row takes the same
        // number of lines as the titles.
        if (n > 5) {
            QVector<CampoLinha> segunda;
            if (valores)
                for (int k = 5; k < n; ++k)
                    segunda << CampoLinha{colSemana[k - 5], 14, valores->at(3 + k)};
            segunda << CampoLinha{140, 0, u" "_s};
            rel.escreve(1, LinhaDeCampos(segunda));
            rel.proximaLinha();
        }
    };
    // Puts the texts in the order that linha() indexes. The weeks must number n, or the difference
    // would not be found at 3 + n.
    const auto valores = [](double mod, double capacidade, double demanda, const QVector<double>& semanas,
                            double diferenca) {
        QStringList v{FormataValor(mod), FormataValor(capacidade), FormataValor(demanda)};
        for (double s : semanas)
            v << FormataValor(s);
        v << FormataValor(diferenca);
        return v;
    };

    const auto corpo = [&](Relatorio& rel) {
        const ResultadoOcupacao& o = ocupacao_;
        // Without movement there is a single label line, with no blank row and no total.
        if (o.semMovimento()) {
            linha(rel, kMsgSemMovimento, nullptr);
        } else {
            for (const LinhaOcupacao& l : o.linhas) {
                const QStringList v = valores(l.mod, l.capacidade, l.demanda, l.semanas, l.diferenca());
                linha(rel, l.subcentro, &v);
            }
            // One empty text for each position linha() reads: three figures, n weeks and the
            // difference.
            const QStringList branco(3 + n + 1);
            linha(rel, QString(), &branco);
            const QStringList total = valores(o.totalMod, o.totalCapacidade, o.totalDemanda, o.totalSemanas,
                                              o.totalCapacidade - o.totalDemanda);
            linha(rel, u"Total"_s, &total);
        }

        // Headcount section.
        rel.iniciaLinha(5);
        rel.proximaLinha(3);
        rel.escreve(1, u"MOD por Turno/Semana"_s);
        rel.proximaLinha();
        // Prints one headcount row. At the sixth week the line is closed, written and emptied, and
        // k % 5 brings the columns back to the left, so index 5 stands at 65 again.
        const auto turno = [&](const QString& rotulo, const QVector<double>* semanas) {
            rel.iniciaLinha(2);
            QVector<CampoLinha> campos{{1, 0, rotulo}};
            for (int k = 0; k < n; ++k) {
                if (k == 5) {
                    campos << CampoLinha{140, 0, u" "_s};
                    rel.escreve(1, LinhaDeCampos(campos));
                    rel.proximaLinha();
                    campos.clear();
                }
                // A week without a value stays blank instead of showing zero; this also covers the
                // null list of the spacer row.
                campos << CampoLinha{colSemana[k % 5], 14,
                                     semanas && k < semanas->size() ? FormataValor(semanas->at(k)) : QString()};
            }
            // The last line is written after the loop: five weeks give one line, six give two.
            campos << CampoLinha{140, 0, u" "_s};
            rel.escreve(1, LinhaDeCampos(campos));
            rel.proximaLinha();
        };
        // If the headcount could not be loaded, mod_ is still empty: no shift is printed and the
        // total row shows only its label.
        for (const LinhaTurno& t : mod_.turnos)
            turno(u"Turno "_s + QString::number(t.turno), &t.semanas);
        turno(QString(), nullptr);
        turno(u"Total"_s, &mod_.total);
    };
    // Both functions capture locals of this method by reference, so they may be called only while
    // imprime() is running.
    imprimeRelatorio(plat::Paisagem, cabecalho, corpo);
}

} // namespace qor
