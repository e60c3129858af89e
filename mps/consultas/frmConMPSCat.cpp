#include "mps/consultas/frmConMPSCat.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/Relatorio.h"
#include "platform/Impressora.h"
#include "mps/consultas/OcupacaoSemestre.h"

#include <QLineEdit>
#include <QPushButton>

namespace qor {

using namespace calendario;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
const QString kMes = S("txtEntregaInicial");

QString Dia(int d) { return S("D%1").arg(d); }

// A row of the report starts a page when fewer than four lines remain.
constexpr int kReserva = 4;

// The day columns 1 to 31, those past the month's end hidden.
QVector<ColunaConsulta> ColunasDosDias()
{
    QVector<ColunaConsulta> c;
    for (int d = 1; d <= kDias; ++d)
        c << ColunaConsulta::numero(QString::number(d), Dia(d), 0).visivelQuando([d](const ValoresFiltro& v) {
                 const QString mmaaaa = v[kMes];
                 return mmaaaa.size() != 6 || d <= semestre::InicioDoMes(mmaaaa).daysInMonth();
             });
    return c;
}

LinhaCalculada Linha(const QString& subcentro, const QString& dias, const std::array<qint64, kDias>& valores)
{
    LinhaCalculada l;
    l.registro.define(S("Subcentro"), subcentro);
    l.registro.define(S("Dias"), dias);
    for (int d = 0; d < kDias; ++d)
        l.registro.define(Dia(d + 1), static_cast<double>(valores[size_t(d)]));
    return l;
}

// A row of either grid as the report lays it out: the code and its kind, days 1 to 15 on the
// first line (with the capacity and demand of a "Turnos" row), the rest of the month on the
// second.
QStringList LinhasDaGrade(const QString& codigo, const QString& tipo, const std::function<QString(int)>& dia,
                          int dias, const QString& capacidade = {}, const QString& demanda = {})
{
    QString l1 = codigo, l2;
    Coloca(l1, 18, tipo.left(6));
    for (int d = 1; d <= 15; ++d)
        Coloca(l1, 25 + 6 * (d - 1), dia(d).rightJustified(5));
    if (!capacidade.isEmpty() || !demanda.isEmpty()) {
        Coloca(l1, 123, capacidade.rightJustified(16));
        Coloca(l1, 140, demanda.rightJustified(16));
    }
    for (int d = 16; d <= dias; ++d)
        Coloca(l2, 25 + 6 * (d - 16), dia(d).rightJustified(5));
    return {l1, l2};
}

} // namespace

frmConMPSCat::frmConMPSCat(Contexto& c, QWidget* pai)
    : FormConsulta(c, S("frmConMPSCat"), S("Distribuição de Calendário de Produção"), pai)
{
    DefinicaoConsulta d;
    d.semMovimentoListado = [](FormConsulta&) { return true; }; // "Sem movimento" is printed and exported too
    d.filtros = {MesFiltro(kMes, S("Mês"), S("Informe o mês."))};
    d.linhas = [this](FormConsulta& f) {
        resultado_ = ConsultaCalendario(f.ctx(), semestre::InicioDoMes(f.valores()[kMes]));
        QVector<LinhaCalculada> linhas;
        for (const SubcentroCalendario& s : resultado_.subcentros) {
            LinhaCalculada t = Linha(s.subcentro, S("Turnos"), s.turnos);
            t.registro.define(S("Capacidade"), s.capacidade);
            t.registro.define(S("Demanda"), s.demanda);
            linhas << t << Linha({}, S("Mod"), s.maoObra);
        }
        return linhas;
    };
    d.colunas = {ColunaConsulta::texto(S("Subcentro"), S("Subcentro")), ColunaConsulta::texto(S("Dias"), S("Dias"))};
    d.colunas << ColunasDosDias();
    d.colunas << ColunaConsulta::numero(S("Capacidade"), S("Capacidade"))
              << ColunaConsulta::numero(S("Demanda"), S("Demanda"));
    d.colunasFixas = 2;
    // The days in one width, whatever their counts.
    for (int dia = 1; dia <= kDias; ++dia)
        d.larguraComum << Dia(dia);
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = S("Consultando a Distribuição de Calendário de Produção conforme parâmetro solicitado. F2-Copia seleção");
    // The labour per shift and day over all the subcentres, all nine shifts.
    d.totais.dica = S("F2-Copia seleção");
    d.totais.colunas = {ColunaConsulta::texto(S("Turnos"), S("Turno")), ColunaConsulta::texto(S("Dias"), S("Dias"))};
    d.totais.colunas << ColunasDosDias();
    d.totais.linhas = [this](FormConsulta&) {
        QVector<LinhaCalculada> linhas;
        for (int n = 0; n < kTurnos; ++n) {
            LinhaCalculada l = Linha({}, S("Mod"), resultado_.maoObraTurno[size_t(n)]);
            l.registro.define(S("Turno"), S("Turno %1").arg(n + 1));
            linhas << l;
        }
        return linhas;
    };

    // The report: two lines a row (days 1 to 15, then the rest of the month), a blank line after
    // each subcentre; then the labour per shift.
    RelatorioConsulta& rel = d.relatorio;
    rel.captionMenu = tituloMenu();
    rel.tituloDe = [this](const FormConsulta&) -> QString {
        return S("DISTRIBUIÇÃO DE CALENDÁRIO DE PRODUÇÃO EM ") + txtEntregaInicial->text();
    };
    rel.titulosDe = [this](const FormConsulta&) {
        QString dias;
        for (int d = 16; d <= resultado_.dias; ++d)
            Coloca(dias, 25 + 6 * (d - 16), QString::number(d).rightJustified(5));
        return QStringList{S("SUBCENTRO        DIAS       1     2     3     4     5     6     7     8     9    10    11"
                             "    12    13    14    15               CAPACIDADE          DEMANDA"),
                           dias};
    };
    rel.reserva = kReserva;
    rel.linhas = [this](const FormConsulta& f, int linha) {
        const QString tipo = f.celula(linha, S("Dias"));
        QStringList l = LinhasDaGrade(f.celula(linha, S("Subcentro")), tipo,
                                      [&f, linha](int d) { return f.celula(linha, Dia(d)); }, resultado_.dias,
                                      f.celula(linha, S("Capacidade")), f.celula(linha, S("Demanda")));
        if (tipo.trimmed() == S("Mod"))
            l << QString();
        return l;
    };
    declara(std::move(d));
    txtEntregaInicial = caixa(kMes);
}

void frmConMPSCat::imprime()
{
    imprimeRelatorio(
        plat::Paisagem, [this](Relatorio& r) { imprimeCabecalho(r); },
        [this](Relatorio& r) {
            imprimeLinhas(r);
            // The labour per shift under its title, each block on the page it fits.
            QVector<QStringList> blocos{{QString(), S("TOTAL DE MÃO DE OBRA POR TURNO"), QString()}};
            for (int i = 1; i < grdConsultaT()->linhas(); ++i) {
                // A cell of the totals grid by its column's name.
                const auto celula = [this, i](const QString& nome) { return linhaImpressa(i, {{nome, 1}}, true); };
                blocos << (LinhasDaGrade(celula(S("Turno")), celula(S("Dias")), [&](int d) { return celula(Dia(d)); },
                                         resultado_.dias)
                           << QString());
            }
            for (const QStringList& bloco : blocos) {
                r.iniciaLinha(kReserva);
                for (const QString& l : bloco) {
                    if (!l.isEmpty())
                        r.escreve(1, l);
                    r.proximaLinha();
                }
            }
        });
}

void frmConMPSCat::imprimeCabecalho(Relatorio& r)
{
    FormConsulta::imprimeCabecalho(r);
    // Both heading lines count as the one of the other reports.
    r.setContador(9);
}

} // namespace qor
