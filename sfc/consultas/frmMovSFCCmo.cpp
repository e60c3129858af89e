/*
 * Builds the form that shows one subcentre's capacity in one week. The constructor declares
 * filters, columns and report and hands them to `declara`; the rest runs later as callbacks. The
 * check of the week box fills `dias_`, which the F3 list, the check of the subcentre and the row
 * builder then read, so the week has to be checked before the others. The row builder also keeps
 * the week and subcentre it queried, and the report prints these rather than the boxes.
 */
#include "sfc/consultas/frmMovSFCCmo.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "sfc/plano/FiltroPlano.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// Has to equal the literal in the header's `txtPeriodoIni()`, which finds the box by it; the same
// holds for the subcentre below.
const QString kPeriodo = S("txtPeriodoIni");
const QString kSubcentro = S("txtSubCentro");

// Hours as the grid shows them: "#######0.00" with the decimal comma.
QString Horas(double v) { return NumeroTela(v, 2).remove(QLatin1Char('.')); }

// Both parts are padded with zeros to two digits: 7 and 5 give "07:05".
QString Hora(int h, int m)
{
    return u"%1:%2"_s.arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

LinhaCalculada Linha(const QString& data, const QString& ini, const QString& fim, const QString& horas)
{
    LinhaCalculada l;
    // The keys are the field names that the columns and the report refer to; renaming one here
    // means renaming it there too.
    l.celulas = {{S("Data"), data}, {S("HoraInicial"), ini}, {S("HoraFinal"), fim}, {S("Capacidade"), horas}};
    return l;
}

// Per day its windows (the date on the first), its total and a separator; then the week total.
QVector<LinhaCalculada> Linhas(const CapacidadeSemana& cap)
{
    QVector<LinhaCalculada> r;
    // Without days there is no week total either, so the result is empty instead of a lone total
    // of zero.
    if (cap.dias.isEmpty())
        return r;
    for (const DiaDaSemana& d : cap.dias) {
        // The loop below adds nothing for a day without windows, so this row is what still shows
        // its date.
        if (d.janelas.isEmpty())
            r << Linha(DataBarras(d.data), S("00:00"), S("00:00"), NumeroTela(0, 2));
        for (qsizetype i = 0; i < d.janelas.size(); ++i) {
            const JanelaTurno& j = d.janelas[i].janela;
            // A day with two windows gives four rows: the first window with the date, the second
            // without it, the day total and an empty row.
            r << Linha(i == 0 ? DataBarras(d.data) : QString(), Hora(j.horaIni, j.minIni), Hora(j.horaFim, j.minFim),
                       Horas(d.janelas[i].horas));
        }
        r << Linha(S("Capacidade no dia"), {}, {}, Horas(d.total)) << LinhaCalculada();
    }
    r << Linha(S("Capacidade na semana"), {}, {}, Horas(cap.total));
    return r;
}

} // namespace

frmMovSFCCmo::frmMovSFCCmo(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmMovSFCCmo"), S("Capacidade de Produção no Subcentro na semana (em Horas)"), pai)
{
    DefinicaoConsulta d;
    d.filtros << FiltroConsulta::texto(kPeriodo, S("Semana"), 7,
                                       S("Informe o número da semana e o ano. F2 - Consulta semanas com OPs abertas no ano corrente"))
                     .f2(Fonte::lista(S("Selecione uma semana"),
                                      [](Contexto& c) { return SqlSemanasComOPsAbertas(c, DataServidor(c).date().year()); }))
                     .conferida([this](FormConsulta& f) -> Conferencia {
                         QLineEdit* e = f.caixa(kPeriodo);
                         const PeriodoLido p = LePeriodo(TipoPeriodo::Semana, e->text());
                         if (!p.valido())
                             return Recusa{p.aviso.texto, e, p.aviso.icone};
                         // The period comes as "WWYYYY": "072024" goes back into the box as
                         // "07/2024".
                         e->setText(p.periodo.left(2) + QLatin1Char('/') + p.periodo.mid(2));
                         // Replaces the days of the week checked before. A week that can't be read
                         // has already returned above and leaves them as they were.
                         dias_ = CarregaDiasPeriodo(f.ctx(), TipoPeriodo::Semana, p.periodo, QString(), true, QDate());
                         if (dias_.vazio())
                             return Recusa{MensagemPeriodoInvalido(TipoPeriodo::Semana), e, plat::Icone::Nenhum};
                         return {};
                     });
    d.filtros << FiltroConsulta::texto(kSubcentro, S("Subcentro"), 15,
                                       S("Informe o código do Subcentro. F2 - Consulta Subcentros com produtos seqüêncializados. "
                                         "F3 - Consulta Subcentros com produtos seqüêncializados em OPs abertas com início na "
                                         "semana informada."))
                     .f2(Fonte::lista(S("Selecione um Subcentro com produtos seqüêncializados"),
                                      [](Contexto& c) { return SqlSubcentrosComSequencia(c); }))
                     .f3(Fonte::lista(S("Selecione um Subcentro com OPs abertas no período"),
                                      [this](Contexto& c) { return SqlListaSubcentros(c, dias_, false); }))
                     .conferida([this](FormConsulta& f) -> Conferencia {
                         QLineEdit* e = f.caixa(kSubcentro);
                         // A blank box is refused before the code is normalised.
                         if (e->text().trimmed().isEmpty())
                             return Recusa{kMsgSubcentroInvalido, e, plat::Icone::Nenhum};
                         // The box receives the normalised code, so the checks below work on the
                         // same form of it as the row builder does.
                         e->setText(NormalizaSubcentro(e->text()));
                         if (!SubcentroSequenciado(f.ctx(), e->text()))
                             return Recusa{kMsgSubcentroSemSequencia, e, plat::Icone::Nenhum};
                         // Only a warning: the query may still run.
                         const auto& tela = static_cast<const frmMovSFCCmo&>(f);
                         if (!SubcentroTemOperacoes(f.ctx(), e->text(), tela.diasSemana(), false))
                             adverte(kMsgSemOPsNaSemana, plat::Icone::Nenhum);
                         return {};
                     })
                     .focoAposEnter(S("cmdConsultar"));
    d.linhas = [this](FormConsulta& f) {
        // Kept before the capacity is read, because the year is cut from it: "072024" gives 2024.
        periodo_ = LePeriodo(TipoPeriodo::Semana, txtPeriodoIni()->text()).periodo;
        subcentro_ = NormalizaSubcentro(txtSubCentro()->text());
        return Linhas(LeCapacidadeSemana(f.ctx(), subcentro_, dias_, periodo_.mid(2, 4).toInt()));
    };
    d.colunas = {ColunaConsulta::texto(S("Data"), S("Data")), ColunaConsulta::texto(S("Hora Inicial"), S("HoraInicial"), AlinCentro),
                 ColunaConsulta::texto(S("Hora Final"), S("HoraFinal"), AlinCentro),
                 ColunaConsulta::numero(S("Capacidade"), S("Capacidade"))};
    // The rows have meaning only in their order: a window without a date belongs to the day above
    // it, and a total to the rows before it.
    d.ordenaPeloCabecalho = false;
    d.colunaElastica = S("Data");
    d.minimoExportacao = 2;
    d.dicaGrade = S("Consultando informações conforme parâmetros solicitados. F2-Copia seleção");
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.titulo = S("CAPACIDADE PRODUTIVA DO SUBCENTRO NA SEMANA");
    d.relatorio.linhaFiltro = [this](const FormConsulta&) {
        QString l;
        Coloca(l, 1, S("SEMANA  : ") + periodo_.left(2) + QLatin1Char('/') + periodo_.mid(2));
        // The week text takes 17 characters ("SEMANA  : 07/2024"), so it ends before position 21.
        Coloca(l, 21, S("SUBCENTRO : ") + subcentro_);
        return l;
    };
    d.relatorio.titulos = S(" DATA                         HORA INICIAL           HORA FINAL                   CAPACIDADE");
    // The positions go with the heading string above; a column moved in one has to be moved in the
    // other.
    d.relatorio.campos = {{S("Data"), 2}, {S("HoraInicial"), 34}, {S("HoraFinal"), 56}, {S("Capacidade"), 80, 13}};
    declara(std::move(d));
    // Set after `declara`, which receives the filter the box belongs to. With this mask the digits
    // are optional and blanks are dropped from `text()`, so an untouched box reads "/" and not an
    // empty string.
    txtPeriodoIni()->setInputMask(S("00/0000; "));
}

} // namespace qor::sfc
