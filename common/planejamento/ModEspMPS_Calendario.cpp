// Working days on the production calendar, and the helpers the library's files share.

#include "common/base/Dialeto.h"
#include "common/planejamento/CalendarioProducao.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/planejamento/ModEspMPS_Interno.h"
#include "common/base/Numeros.h"

#include <functional>
#include <iterator>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModEspMPS {

namespace interno {

QString CondicaoPeriodo(const QString& coluna, const QString& dataIni, const QString& dataFim)
{
    QString r;
    if (!Vazio(dataIni))
        r += u" AND "_s + coluna + u" >= "_s + SqlTexto(dataIni.trimmed());
    if (!Vazio(dataFim))
        r += u" AND "_s + coluna + u" <= "_s + SqlTexto(dataFim.trimmed());
    return r;
}

QString ColunaSequencia(const QString& calendario)
{
    return calendario == QLatin1String("A") ? u"ACALE_SEQ_ADM"_s : u"ACALE_SEQ_PROD"_s;
}

// Dates are read and written in loops over every operation of many orders: eight digits are
// converted directly (Qt's format parser costs microseconds a call); anything else goes through
// it, with the same answers.
QDate LeData(const QString& yyyymmdd)
{
    const QString t = yyyymmdd.trimmed();
    if (t.size() != 8)
        return QDate();
    int n[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t ch = t.at(i).unicode();
        if (ch < u'0' || ch > u'9')
            return QDate::fromString(t, u"yyyyMMdd"_s);
        n[i] = ch - u'0';
    }
    return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
}

QString TextoData(const QDate& d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return d.toString(u"yyyyMMdd"_s);
    char16_t t[8];
    int numero = d.year() * 10000 + d.month() * 100 + d.day();
    for (int i = 7; i >= 0; --i, numero /= 10)
        t[i] = char16_t(u'0' + numero % 10);
    return QString(reinterpret_cast<const QChar*>(t), 8);
}

QString ChaveLigada(const QString& codigo)
{
    const QString t = ValorTexto(codigo);
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    if (n == t.size())
        return t; // never null (ValorTexto)
    const QString r = t.left(n);
    return r.isNull() ? u""_s : r;
}

int TipoDia(Contexto& c, const QString& coluna, const QString& data)
{
    auto rs = c.bd().consulta(u"SELECT "_s + coluna + u" FROM CPRACALE WHERE ACALE_DATA = "_s +
                                  SqlParametro(c, 8),
                              {ChaveLigada(data)});
    if (rs.eof())
        return -1;
    return rs.texto(0).trimmed() == QLatin1String("000") ? 0 : 1;
}

bool ErroRecusa(const plat::Erro& e)
{
    return e.numero() == plat::ErroRegistroBloqueado || ErroExclusaoRecusada(e);
}

} // namespace interno

using namespace interno;

namespace {

const QString kErroCalendario = u"Erro obtendo data do calendário."_s;

// An eight-digit number, as the searches read their dates.
bool LeNumeroData(const QString& texto, long long& n)
{
    const QString t = texto.trimmed();
    bool ok = false;
    n = t.toLongLong(&ok);
    return ok && n >= 0;
}

plat::Erro ErroTipo(const QString& texto)
{
    return plat::Erro(13, u"Tipo incompatível: "_s + texto, u"ModEspMPS"_s);
}

QString Numero8(long long n) { return QString::number(n).rightJustified(8, QLatin1Char('0')); }

// The cycle or lead time of an item: integer part, 0 without a row, one less when positive.
long long DiasParametro(Contexto& c, const QString& coluna, const QString& unidade, const QString& item)
{
    auto rs = c.bd().consulta(u"SELECT "_s + coluna + u" FROM ADMAPEST WHERE APEST_EMPRESA = "_s +
                                  SqlParametro(c, 2) + u" AND APEST_UNIDADE = "_s + SqlParametro(c, 8) +
                                  u" AND APEST_COD_ITEM = "_s + SqlParametro(c, 16),
                              {ChaveLigada(c.gEmpresa), ChaveLigada(unidade),
                               ChaveLigada(item)});
    if (rs.eof() || rs.campo(0).isNull())
        return 0;
    long long n = static_cast<long long>(ConverteNumero(c, rs.campo(0)));
    if (n > 0)
        --n;
    return n;
}

// Steps n rows into the working days of the calendar from the date (backwards or forwards).
// Falls back on n calendar days when the calendar runs out. The stretch of 2n + 14 days that way
// is read first (the read takes every row it finds before the first is handed out): it holds the
// answer unless more than half its days have no production; the rest of the calendar only then.
QString PassaDiasUteis(Contexto& c, const QString& coluna, const QString& data, long long n, bool paraTras)
{
    const QString sql = u"SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA "_s +
                        (paraTras ? u"<= "_s : u">= "_s) + SqlParametro(c, 8) +
                        u" AND "_s + coluna + u" <> '000'"_s;
    const QString ordem = u" ORDER BY ACALE_DATA "_s + (paraTras ? u"DESC"_s : u"ASC"_s);
    const long long alvo = n < 0 ? 0 : n;
    const auto passa = [&](const QString& texto, const QVector<QVariant>& valores) -> std::optional<QString> {
        long long i = 0;
        for (auto rs = c.bd().consulta(texto, valores); !rs.eof(); rs.proximo(), ++i)
            if (i == alvo)
                return rs.texto(0);
        return std::nullopt;
    };
    const QDate d = LeData(data);
    if (d.isValid()) {
        const long long dias = std::min(2 * alvo + 14, 40000LL);
        const auto perto = passa(sql + u" AND ACALE_DATA "_s + (paraTras ? u">= "_s : u"<= "_s) +
                                     SqlParametro(c, 8) + ordem,
                                 {ChaveLigada(data), TextoData(d.addDays(paraTras ? -dias : dias))});
        if (perto)
            return *perto;
    }
    if (const auto longe = passa(sql + ordem, {ChaveLigada(data)}))
        return *longe;
    if (!d.isValid())
        throw ErroTipo(data);
    return TextoData(d.addDays(paraTras ? -n : n));
}

} // namespace

QString ProximoDiaUtil(Contexto& c, const QString& calendario, const QString& data)
{
    try {
        long long n = 0;
        if (!LeNumeroData(data, n))
            throw ErroTipo(data);
        // The window: from the date to the end of the following year, so it reaches past the
        // year's end and at least as far as a walk of 1001 day numbers (about ten months). A day
        // number past the month's end counts from the next month's first day.
        const QString inicio = Numero8(n);
        QDate base = LeData(inicio);
        if (!base.isValid())
            base = QDate(static_cast<int>(n / 10000), static_cast<int>(n / 100 % 100), 1).addMonths(1);
        if (!base.isValid())
            return kVerificaCalendario;
        const QString fim = TextoData(QDate(base.year() + 1, 12, 31));
        auto rs = c.bd().consulta(u"SELECT MIN(ACALE_DATA) AS DATA FROM CPRACALE WHERE ACALE_DATA >= "_s +
                                  SqlTexto(inicio) + u" AND ACALE_DATA <= "_s + SqlTexto(fim) +
                                  u" AND "_s + ColunaSequencia(calendario) + u" <> '000'"_s);
        if (rs.eof() || rs.campo(0).isNull())
            return kVerificaCalendario;
        return rs.texto(0).trimmed();
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, kErroCalendario);
        return kVerificaCalendario;
    }
}

QString UltimoDiaUtil(Contexto& c, const QString& calendario, const QString& limiteInferior, const QString& data)
{
    try {
        long long n = 0, l = 0;
        if (!LeNumeroData(data, n))
            throw ErroTipo(data);
        if (!LeNumeroData(limiteInferior, l))
            throw ErroTipo(limiteInferior);
        // The date itself is always tried, even when the bound lies after it.
        const long long piso = l > n ? n : l;
        auto rs = c.bd().consulta(u"SELECT MAX(ACALE_DATA) AS DATA FROM CPRACALE WHERE ACALE_DATA <= "_s +
                                  SqlTexto(Numero8(n)) + u" AND ACALE_DATA >= "_s + SqlTexto(Numero8(piso)) +
                                  u" AND "_s + ColunaSequencia(calendario) + u" <> '000'"_s);
        if (rs.eof() || rs.campo(0).isNull())
            return kVerificaCalendario;
        return rs.texto(0).trimmed();
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, kErroCalendario);
        return kVerificaCalendario;
    }
}

QString ConverteDataCalendario(Contexto& c, const QString& tipo, const QString& valor)
{
    try {
        QString sql;
        if (tipo == QLatin1String("SEQ")) {
            sql = u"SELECT ACALE_DATA_SEQ FROM CPRACALE WHERE ACALE_DATA = "_s + SqlTexto(valor);
        } else {
            bool ok = false;
            const long long seq = valor.trimmed().toLongLong(&ok);
            if (!ok)
                throw ErroTipo(valor);
            sql = u"SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA_SEQ = "_s + QString::number(seq);
        }
        auto rs = c.bd().consulta(sql);
        if (rs.eof())
            return QString();
        const QVariant v = rs.campo(0);
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            if (d == static_cast<double>(static_cast<long long>(d)))
                return QString::number(static_cast<long long>(d));
        }
        return v.toString();
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, kErroCalendario);
        return QString();
    }
}

QString DataExtremaPeriodo(Contexto& c, const QString& chave, int semana, const QString& anoMes)
{
    try {
        const QString sql = u"SELECT ACALE_DATA FROM CPRACALE WHERE "_s + FuncaoSubstr(c) +
                            u"(ACALE_PERIODO, 2, 2) = "_s +
                            SqlTexto(QString::number(semana).rightJustified(2, QLatin1Char('0'))) +
                            u" AND ACALE_DATA >= "_s + SqlTexto(anoMes + u"01"_s) +
                            u" AND ACALE_DATA <= "_s + SqlTexto(anoMes + u"31"_s) +
                            u" ORDER BY ACALE_DATA "_s +
                            (chave == QLatin1String("PRI") ? u"ASC"_s : u"DESC"_s);
        auto rs = c.bd().consulta(sql);
        return rs.eof() ? QString() : rs.texto(0);
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, kErroCalendario);
        return QString();
    }
}

QString DataInicioPorCiclo(Contexto& c, const QString& unidade, const QString& item, const QString& data)
{
    try {
        const long long n = DiasParametro(c, u"APEST_CICLO_FAB"_s, unidade, item);
        if (n == 0)
            return data;
        return PassaDiasUteis(c, u"ACALE_SEQ_PROD"_s, data, n, true);
    } catch (const plat::Erro&) {
        return data;
    }
}

QString DataFimPorPrazo(Contexto& c, const QString& calendario, const QString& unidade, const QString& item,
                        const QString& data)
{
    try {
        const bool adm = calendario == QLatin1String("A");
        const long long n =
            DiasParametro(c, adm ? u"APEST_PRZ_ENTREGA"_s : u"APEST_CICLO_FAB"_s, unidade, item);
        if (n == 0)
            return data;
        return PassaDiasUteis(c, ColunaSequencia(calendario), data, n, false);
    } catch (const plat::Erro&) {
        return data;
    }
}

namespace {

// The first stretch read: this many days on either side of the first date looked up.
constexpr int kDiasEmVolta = 31;
// A stretch after which the rest of the calendar is read at once.
constexpr int kDiasAteOResto = 3 * 366;

// Eight digits of a valid day (the dates the run's answers come from memory for).
bool DataSimples(const QString& data)
{
    return data.size() == 8 && LeData(data).isValid();
}

} // namespace

void CalendarioProducao::le(const QString& condicao, const QVector<QVariant>& valores) const
{
    for (auto rs = c_.bd().consulta(u"SELECT ACALE_DATA, ACALE_SEQ_PROD, CASE WHEN ACALE_SEQ_PROD <> '000' THEN 1"
                                                   " ELSE 0 END FROM CPRACALE WHERE "_s +
                                        condicao,
                                    valores);
         !rs.eof(); rs.proximo())
        dias_[rs.texto(0).trimmed()] = {rs.texto(1).trimmed() != QLatin1String("000"), rs.campo(2).toInt() == 1};
}

void CalendarioProducao::estende(bool paraFrente) const
{
    const QDate de = LeData(de_), ate = LeData(ate_);
    const qint64 dias = de.daysTo(ate) + 1;
    const QString data = SqlParametro(c_, 8);
    if (dias >= kDiasAteOResto) {
        // The rest of the calendar that way.
        if (paraFrente) {
            le(u"ACALE_DATA > "_s + data, {ate_});
            semDepois_ = true;
        } else {
            le(u"ACALE_DATA < "_s + data, {de_});
            semAntes_ = true;
        }
        return;
    }
    if (paraFrente) {
        const QString novo = TextoData(ate.addDays(dias));
        le(u"ACALE_DATA > "_s + data + u" AND ACALE_DATA <= "_s + data, {ate_, novo});
        ate_ = novo;
    } else {
        const QString novo = TextoData(de.addDays(-dias));
        le(u"ACALE_DATA >= "_s + data + u" AND ACALE_DATA < "_s + data, {novo, de_});
        de_ = novo;
    }
}

void CalendarioProducao::cobre(const QString& data) const
{
    if (de_.isEmpty()) {
        const QDate d = LeData(data);
        if (!d.isValid()) {
            // Not a day: the whole calendar, as a walk from it would need.
            le(u"1 = 1"_s, {});
            de_ = u"00000000"_s;
            ate_ = u"99999999"_s;
            semAntes_ = semDepois_ = true;
            return;
        }
        de_ = TextoData(d.addDays(-kDiasEmVolta));
        ate_ = TextoData(d.addDays(kDiasEmVolta));
        le(u"ACALE_DATA >= "_s + SqlParametro(c_, 8) + u" AND ACALE_DATA <= "_s + SqlParametro(c_, 8),
           {de_, ate_});
    }
    while (data > ate_ && !semDepois_)
        estende(true);
    while (data < de_ && !semAntes_)
        estende(false);
}

template <typename F>
std::optional<QString> CalendarioProducao::anda(const QString& data, bool paraFrente, const QString& limite, F para) const
{
    cobre(data);
    std::optional<QString> visto; // the last date looked at
    for (;;) {
        if (paraFrente) {
            for (auto it = visto ? dias_.upper_bound(*visto) : dias_.lower_bound(data); it != dias_.end(); ++it) {
                if (it->first > limite)
                    return std::nullopt;
                visto = it->first;
                if (para(it->first, it->second))
                    return it->first;
            }
            if (semDepois_ || ate_ >= limite)
                return std::nullopt;
        } else {
            for (auto it = std::make_reverse_iterator(visto ? dias_.lower_bound(*visto) : dias_.upper_bound(data));
                 it != dias_.rend(); ++it) {
                if (it->first < limite)
                    return std::nullopt;
                visto = it->first;
                if (para(it->first, it->second))
                    return it->first;
            }
            if (semAntes_ || de_ <= limite)
                return std::nullopt;
        }
        estende(paraFrente);
    }
}

QString CalendarioProducao::proximoDiaUtil(const QString& data) const
{
    if (!DataSimples(data))
        return ProximoDiaUtil(c_, u"P"_s, data);
    // As the look-up: the first production day from the date to the end of the following year.
    const QString fim = TextoData(QDate(LeData(data).year() + 1, 12, 31));
    const auto dia = anda(data, true, fim, [](const QString&, const Dia& d) { return d.producaoSql; });
    return dia ? *dia : kVerificaCalendario;
}

QString CalendarioProducao::foraDeDiaSemProducao(const QString& data, bool paraFrente) const
{
    cobre(data);
    const auto dia = dias_.find(data);
    if (dia == dias_.end() || dia->second.producao)
        return data; // not in the calendar, or a production day
    const auto outro = anda(data, paraFrente, paraFrente ? u"99999999"_s : u"00000000"_s,
                            [&](const QString& d, const Dia& k) { return d != data && k.producaoSql; });
    return outro ? *outro : data;
}

std::optional<QString> CalendarioProducao::diaDeProducaoDepois(const QString& data, long long n) const
{
    const long long alvo = std::max(n, 0LL);
    long long i = 0;
    return anda(data, true, u"99999999"_s, [&](const QString&, const Dia& d) { return d.producaoSql && i++ == alvo; });
}

namespace {

// The production day `ciclo` steps from the date: on from the first one at or after it, or
// back from the last one at or before it, as the walk in the database does; calendar days when
// the calendar runs out. A date that is not a day is looked up in the database.
QString PassaCiclo(Contexto& c, long long ciclo, const QString& data, bool paraTras,
                   const std::function<std::optional<QString>(long long)>& anda)
{
    if (ciclo == 0)
        return data;
    if (!DataSimples(data)) {
        try {
            return PassaDiasUteis(c, u"ACALE_SEQ_PROD"_s, data, ciclo, paraTras);
        } catch (const plat::Erro&) {
            return data;
        }
    }
    const std::optional<QString> dia = anda(std::max(ciclo, 0LL));
    return dia ? *dia : TextoData(LeData(data).addDays(paraTras ? -ciclo : ciclo));
}

} // namespace

QString CalendarioProducao::inicioPorCiclo(long long ciclo, const QString& data) const
{
    return PassaCiclo(c_, ciclo, data, true, [&](long long alvo) {
        long long i = 0;
        return anda(data, false, u"00000000"_s, [&](const QString&, const Dia& d) { return d.producaoSql && i++ == alvo; });
    });
}

QString CalendarioProducao::fimPorCiclo(long long ciclo, const QString& data) const
{
    return PassaCiclo(c_, ciclo, data, false, [&](long long alvo) { return diaDeProducaoDepois(data, alvo); });
}

QHash<QString, long long> CiclosFabricacao(Contexto& c, const QString& unidade, const QStringList& itens)
{
    QHash<QString, long long> r;
    QStringList chaves;
    for (const QString& item : itens)
        chaves << ChaveLigada(item);
    chaves.removeDuplicates();
    // On PostgreSQL every item in one statement, as one array: the items of the scale-100
    // plant's busiest week (4,526) took 46 statements of a hundred parameters and some 32 ms under
    // load, one statement 12-14 ms.
    const bool pg = Tipo(c) == TipoBanco::Postgresql;
    const qsizetype porLeitura = pg ? std::max<qsizetype>(chaves.size(), 1) : 100;
    for (qsizetype ini = 0; ini < chaves.size(); ini += porLeitura) {
        const QStringList parte = chaves.mid(ini, porLeitura);
        QString lista;
        QVector<QVariant> valores{ChaveLigada(c.gEmpresa), ChaveLigada(unidade)};
        if (pg) {
            const ListaDeValores l = SqlListaDeColunas(c, {parte}, {16});
            lista = u"SELECT column1 FROM ("_s + l.sql + u") L"_s;
            valores << QVector<QVariant>(l.valores.begin(), l.valores.end());
        } else {
            QStringList marcas;
            for (const QString& k : parte) {
                marcas << SqlParametro(c, 16);
                valores << k;
            }
            lista = marcas.join(u", "_s);
        }
        for (auto rs = c.bd().consulta(u"SELECT APEST_COD_ITEM, APEST_CICLO_FAB FROM ADMAPEST WHERE APEST_EMPRESA = "_s +
                                           SqlParametro(c, 2) + u" AND APEST_UNIDADE = "_s + SqlParametro(c, 8) +
                                           u" AND APEST_COD_ITEM IN ("_s + lista + u")"_s,
                                       valores);
             !rs.eof(); rs.proximo())
            r.insert(ChaveLigada(rs.texto(0)), CicloDoValor(c, rs.campo(1)));
    }
    return r;
}

long long CicloDoValor(Contexto& c, const QVariant& valor)
{
    if (valor.isNull())
        return 0;
    const auto n = static_cast<long long>(ConverteNumero(c, valor));
    return n > 0 ? n - 1 : n;
}

long long CicloDe(const QHash<QString, long long>& ciclos, const QString& item) { return ciclos.value(ChaveLigada(item), 0); }

QDate UltimoDiaMes(const QDate& data)
{
    if (!data.isValid())
        return data;
    return QDate(data.year(), data.month(), data.daysInMonth());
}

} // namespace qor::ModEspMPS
