#pragma once
// The occupation of the semester (menu 1.5.1.2): for six months from a chosen one, each
// subcentre's free capacity against the hours of the open MSV deliveries planned in each month,
// with the semester totals and the difference, and the direct-labour headcount (MOD) per shift
// and month. The months are the periods of the occupation analysis (common/capacidade): the demand,
// the capacity of all the subcentres and the headcount of all shifts and months are read
// set-based there.

#include "common/capacidade/Ocupacao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qor::semestre {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgPeriodoInvalido = u"Período invalido, formato incorreto."_s;
inline const QString kMsgMesInvalido = u"Mês inválido, verifique e corrija"_s;
inline const QString kCentroFinal = u"ZZZZZZZZZZZZZZZ"_s;

// The month typed as digits, month then year ("MMYYYY", or "MMYY" with the year's century
// taken as dates take it): empty when it is a month, with *mmaaaa the six digits; otherwise
// the message to show.
// Another screen's words for the two refusals: `periodo` (empty, or no date) and `mes`.
struct MensagensMes {
    QString periodo = kMsgPeriodoInvalido;
    QString mes = kMsgMesInvalido;
};
QString ConfereMes(const QString& digitos, QString* mmaaaa = nullptr, const MensagensMes& mensagens = {});
// The first day of the month of six digits "MMYYYY".
QDate InicioDoMes(const QString& mmaaaa);

// The six months from `inicio` (the first day of a month) as periods: month k runs from its
// first day to the next month's first day; the last one to the last day of the semester.
QVector<ocupacao::Semana> MesesDoSemestre(const QDate& inicio);
// The filters of the semester: its first and last day, the work centres padded to 15.
ocupacao::Filtros FiltrosSemestre(const QDate& inicio, const QString& centroIni, const QString& centroFim);

// "Março/2005".
QString TituloMes(const QDate& primeiroDia);

// The pick lists of the month (year/month of open demand with its subcentre, latest first)
// and of the work centres (CODIGO, NOME).
QString SqlPeriodosComDemanda(const Contexto& c);
QString SqlCentrosTrabalho(const Contexto& c);

struct ResultadoSemestre {
    QVector<ocupacao::Semana> meses;
    ocupacao::ResultadoOcupacao ocupacao;
    ocupacao::ResultadoMOD mod;
};

// What a double-click on a month's cell of a subcentre hands to its drill-down (the shift
// matrix from the capacity, the items from the demand): the subcentre, the month's first and
// last day, its demand as the grid shows it, the work-centre range of the query.
struct MesDoSubcentro {
    QString subcentro;        // padded to 15
    QString dataIni, dataFim; // "YYYYMMDD"
    QString demanda;          // "1.234,50"
    QString centroIni, centroFim;
    // The period and range as the demand lists take them.
    ocupacao::Filtros filtros() const { return {dataIni, dataFim, centroIni, centroFim}; }
};
// The month that starts on `primeiroDia` ("YYYYMMDD") of a subcentre.
MesDoSubcentro MesDaLinha(const QString& subcentro, const QString& primeiroDia, const QString& demanda,
                          const QString& centroIni, const QString& centroFim);

// The query: set-based (Conjunto) or one statement per subcentre, shift and month
// (PorComando); both give the same numbers.
ResultadoSemestre ConsultaSemestre(Contexto& c, const QDate& inicio, const QString& centroIni,
                                   const QString& centroFim, ocupacao::Leitura leitura = ocupacao::Leitura::Conjunto);

// The result grid as text: two heading rows, one row per subcentre (the first days of the six
// months in the hidden columns 16 to 21), a blank row and "Total"; or "Sem movimento".
inline constexpr int kColunasSemestre = 22;
QVector<QStringList> GradeSemestre(const ResultadoSemestre& r);
// The headcount grid: its heading, one row per shift worked, a blank row and "Total ".
QVector<QStringList> GradeMODSemestre(const ResultadoSemestre& r);

} // namespace qor::semestre
