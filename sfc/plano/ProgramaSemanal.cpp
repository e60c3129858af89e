/*
 * Prints the daily grid's rows in one pass, breaking pages as the subcentre or week changes. The
 * loop stores both in a small state that the header callback reads by reference, so a new value
 * must be set before the page break that shows it. DiasOrdensDaGrade is a separate pass over the
 * same rows that gathers their day range and order numbers.
 */
#include "sfc/plano/ProgramaSemanal.h"

#include "common/base/Datas.h"
#include "common/quadro/Relatorio.h"
#include "sfc/plano/RelatorioPlano.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A row's cell by column name.
CelulaPlano Celulas(const LinhaDiario& l)
{
    // The returned function holds a reference to the row, so the row must outlive it. An unknown
    // column name gives index -1, for which value() returns an empty text.
    return [&l](const QString& nome) { return l.celulas.value(ColunasDiario().indexOf(nome)); };
}

QDate DiaDaLinha(const LinhaDiario& l)
{
    return QDate::fromString(Celulas(l)(S("Dia")).trimmed(), u"dd/MM/yyyy"_s);
}

// "YYYYMMDD" as "DD/MM/YYYY"; an empty day prints its two slashes alone.
QString DiaBarras(const QString& d) { return d.mid(6, 2) + S("/") + d.mid(4, 2) + S("/") + d.left(4); }

// The order number as a number, without leading zeros; a text that is no number as it is.
QString NumeroOrdem(const QString& op)
{
    bool ok = false;
    const qlonglong n = op.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : op.trimmed();
}

struct EstadoSemanal {
    QString subcentro;
    int semana = 0;
    QString anoMes;
};

void Cabecalho(Relatorio& r, const EntradaSemanal& e, const EstadoSemanal& s)
{
    r.proximaLinha();
    r.linhaHorizontal();
    r.escreve(1, e.codigoEmpresa);
    r.escreve(112, S("PÁGINA :"));
    r.escreve(124, NumeroPagina(r.pagina()));
    r.proximaLinha();
    r.escreve(1, S("PROGRAMA DE PRODUÇÃO - SEMANA ") + QString::number(s.semana));
    r.escreve(106, S("DATA :"));
    r.escreve(113, DataBarras(r.dataHora().date()) + r.dataHora().toString(u" HH:mm"_s));
    r.proximaLinha(2);
    const QPair<QString, QString> faixa = e.semanas.faixa(s.semana, s.anoMes);
    r.escreve(1, S("SUBCENTRO: ") + s.subcentro);
    r.escreve(96, S("DE: ") + DiaBarras(faixa.first));
    r.escreve(111, S(" ATÉ ") + DiaBarras(faixa.second));
    r.proximaLinha(2);
    r.escreve(1, S("INÍCIO           OP         PRODUTO          DESCRIÇÃO                                   QTD. PLANO    "
                   "TEMPO OBSERVAÇÃO"));
    r.proximaLinha();
    r.linhaHorizontal();
    // PaginaSeFaltar measures the room left from this count, so a change in the header's number of
    // lines must be matched here.
    r.setContador(9);
}

} // namespace

DiasOrdensSemanal DiasOrdensDaGrade(const EntradaSemanal& e)
{
    DiasOrdensSemanal r;
    for (const LinhaDiario& l : e.linhas) {
        const QDate d = DiaDaLinha(l);
        if (d.isValid()) {
            const QString t = d.toString(u"yyyyMMdd"_s);
            // Fixed-width yyyyMMdd texts compare in calendar order: 20240131 comes before
            // 20240201. The first day needs the empty test because no text sorts below an empty
            // one.
            if (r.primeiroDia.isEmpty() || t < r.primeiroDia)
                r.primeiroDia = t;
            if (t > r.ultimoDia)
                r.ultimoDia = t;
        }
        const QString op = Celulas(l)(S("OP")).trimmed();
        if (!op.isEmpty())
            r.ordens << op;
    }
    r.ordens.removeDuplicates();
    return r;
}

void ImprimeProgramaSemanal(Relatorio& r, const EntradaSemanal& e)
{
    r.defineLetra(kPontosSemanal, kColunasSemanal);
    EstadoSemanal s;
    r.defineCabecalho([&](Relatorio& rr) { Cabecalho(rr, e, s); });
    QString ultimoDia;
    bool cabecalhoDevido = false;
    bool novaSemana = false;
    const LayoutPlano campos = {{S("Hora"), 12},         {S("CodigoItem"), 29},      {S("Descricao"), 46, 0, 40},
                                {S("Quantidade"), 87, 13}, {S("Tempo"), 101, 8}};
    for (qsizetype i = 0; i < e.linhas.size(); ++i) {
        const LinhaDiario& l = e.linhas[i];
        const CelulaPlano celula = Celulas(l);
        // On a subcentre row this column holds the subcentre, on the others the day as printed;
        // the date for the week comes from the Dia column.
        const QString dia = celula(S("SubCentro"));
        // A subcentre row: the next page is the subcentre's.
        if (l.tipo == LinhaDiario::Subcentro) {
            s.subcentro = dia;
            cabecalhoDevido = true;
            continue;
        }
        const QDate data = DiaDaLinha(l);
        // A row whose day does not parse stays in the current week.
        if (data.isValid() && e.semanas.semana(data) != s.semana) {
            s.semana = e.semanas.semana(data);
            s.anoMes = data.toString(u"yyyyMM"_s);
            ultimoDia = dia;
            cabecalhoDevido = true;
            novaSemana = true;
        }
        if (cabecalhoDevido && i != 0) {
            r.novaPagina();
            cabecalhoDevido = false;
        }
        PaginaSeFaltar(r, 3);
        if (l.tipo == LinhaDiario::Separador)
            continue;
        // The flag outlasts separator rows, which leave the loop earlier, so the week's first
        // printed row shows its day although ultimoDia already equals it.
        if (novaSemana || dia != ultimoDia) {
            r.escreve(1, dia.trimmed());
            ultimoDia = dia;
            novaSemana = false;
        }
        EscreveCampos(r, campos, celula);
        const QString op = celula(S("OP"));
        EscreveDireita(r, 18, 10, op.trimmed().isEmpty() ? QString() : NumeroOrdem(op));
        // The lookup uses the trimmed order text with its leading zeros, not the number printed
        // beside it. Twenty characters from position 110 end at 129, the report's last column.
        r.escreve(110, op.trimmed().isEmpty() ? S(" ") : e.observacoes.value(op.trimmed()).left(20));
        r.proximaLinha(l.tipo == LinhaDiario::Objetivo ? 2 : 1);
    }
}

} // namespace qor::sfc
