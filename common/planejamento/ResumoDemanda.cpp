#include "common/planejamento/ResumoDemanda.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace qor::ModEspMPS {

namespace {

// The write in progress on each connection.
QHash<const plat::BancoDados*, ResumoEmLote*>& Ativos()
{
    static QHash<const plat::BancoDados*, ResumoEmLote*> a;
    return a;
}

QString Lista(const QSet<QString>& datas)
{
    QStringList l(datas.begin(), datas.end());
    std::sort(l.begin(), l.end());
    for (QString& d : l)
        d = SqlTexto(d);
    return l.join(QStringLiteral(", "));
}

} // namespace

ResumoEmLote::ResumoEmLote(Contexto& c) : c_(c)
{
    externo_ = Ativos().value(&c.bd(), nullptr);
    // PostgreSQL's triggers run once per statement over all the rows it wrote: they stay.
    if (externo_ || Tipo(c) != TipoBanco::Sqlite)
        return;
    ativo_ = true;
    Ativos().insert(&c.bd(), this);
}

ResumoEmLote::~ResumoEmLote()
{
    // Without conclui() the writer's transaction is rolled back, triggers included.
    if (ativo_)
        Ativos().remove(&c_.bd());
}

void ResumoEmLote::antesDeGravar()
{
    if (externo_) {
        externo_->antesDeGravar();
        return;
    }
    if (!ativo_ || suspenso_)
        return;
    esquema::suspendeResumoDemanda(c_.bd(), esquema::Motor::SQLite);
    suspenso_ = true;
}

void ResumoEmLote::dia(const QString& data)
{
    if (externo_)
        externo_->dia(data);
    else
        dias_.insert(data.trimmed());
}

void ResumoEmLote::periodo(const QString& data)
{
    if (externo_)
        externo_->periodo(data);
    else
        periodos_.insert(data.trimmed());
}

void ResumoEmLote::conclui()
{
    if (!ativo_)
        return;
    Ativos().remove(&c_.bd());
    ativo_ = false;
    // Nothing written since the triggers kept the summary: nothing to do.
    if (!suspenso_)
        return;
    if (!dias_.isEmpty() || !periodos_.isEmpty()) {
        // The days: those handed over and the planned dates of the deliveries of the periods.
        const auto dias = [&](const QString& coluna) -> QString {
            QStringList partes;
            if (!dias_.isEmpty())
                partes << coluna + QStringLiteral(" IN (") + Lista(dias_) + QStringLiteral(")");
            if (!periodos_.isEmpty())
                partes << coluna + QStringLiteral(" IN (SELECT AMSET_ENTREG_PREV FROM VNDAMSET WHERE AMSET_EMPRESA = ") +
                              SqlTexto(c_.gEmpresa) + QStringLiteral(" AND AMSET_UNIDADE = ") + SqlTexto(c_.gUnidade) +
                              QStringLiteral(" AND AMSET_ENTRE_CONT IN (") + Lista(periodos_) + QStringLiteral("))");
            return QStringLiteral("(") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        };
        c_.bd().executa(QStringLiteral("DELETE FROM DEMANDAMSVDIA WHERE EMPRESA = ") + SqlTexto(c_.gEmpresa) +
                        QStringLiteral(" AND UNIDADE = ") + SqlTexto(c_.gUnidade) + QStringLiteral(" AND ") +
                        dias(QStringLiteral("DATA")));
        c_.bd().executa(esquema::sqlResumoDemanda(QStringLiteral("AMSET_EMPRESA = ") + SqlTexto(c_.gEmpresa) +
                                                  QStringLiteral(" AND AMSET_UNIDADE = ") + SqlTexto(c_.gUnidade) +
                                                  QStringLiteral(" AND ") + dias(QStringLiteral("AMSET_ENTREG_PREV"))));
    }
    esquema::retomaResumoDemanda(c_.bd(), esquema::Motor::SQLite);
    suspenso_ = false;
}

} // namespace qor::ModEspMPS
