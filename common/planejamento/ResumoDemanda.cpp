#include "common/planejamento/ResumoDemanda.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "schema/Esquema.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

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
    return l.join(u", "_s);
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
    if (!ativo_)
        return;
    if (!suspenso_) {
        esquema::suspendeResumoDemanda(c_.bd(), esquema::Motor::SQLite);
        suspenso_ = true;
    }
    if (!pendentes_.isEmpty()) {
        soma(pendentes_, -1);
        retirados_ += pendentes_;
        pendentes_.clear();
    }
}

void ResumoEmLote::grupo(const QString& aplicacao, const QString& produto, const QString& revisao,
                         const QString& entregaContratual)
{
    declara(aplicacao, produto, revisao, entregaContratual, false);
}

void ResumoEmLote::grupoSemEntregas(const QString& aplicacao, const QString& produto, const QString& revisao,
                                    const QString& entregaContratual)
{
    declara(aplicacao, produto, revisao, entregaContratual, true);
}

void ResumoEmLote::declara(const QString& aplicacao, const QString& produto, const QString& revisao,
                           const QString& entregaContratual, bool semEntregas)
{
    if (externo_) {
        externo_->declara(aplicacao, produto, revisao, entregaContratual, semEntregas);
        return;
    }
    if (!ativo_)
        return;
    // At the columns' widths: the list is joined with the key's columns.
    const QString g = u"("_s + SqlTexto(aplicacao, 15) + u", "_s + SqlTexto(produto, 16) +
                      u", "_s + SqlTexto(revisao, 2) + u", "_s +
                      SqlTexto(entregaContratual, 8) + u")"_s;
    if (!grupos_.contains(g)) {
        grupos_.insert(g);
        // Without deliveries its share is nothing: it goes straight to those put back.
        (semEntregas ? retirados_ : pendentes_) << g;
    }
}

void ResumoEmLote::soma(const QStringList& grupos, int sinal)
{
    constexpr qsizetype kGruposPorComando = 500;
    const QString empresa = u"AMSET_EMPRESA = "_s + SqlTexto(c_.gEmpresa) +
                            u" AND AMSET_UNIDADE = "_s + SqlTexto(c_.gUnidade, 8) +
                            u" AND AMSET_APLICACAO = G.column1 AND AMSET_PRODUTO = G.column2"
                                           " AND AMSET_REV = G.column3 AND AMSET_ENTRE_CONT = G.column4"_s;
    // The list first: each group's deliveries then come through the table's key.
    for (qsizetype i = 0; i < grupos.size(); i += kGruposPorComando)
        c_.bd().executa(esquema::sqlResumoDemanda(
            empresa,
            u"(VALUES "_s + grupos.mid(i, kGruposPorComando).join(u", "_s) +
                u") G CROSS JOIN "_s,
            sinal));
    // A row left without pairs goes (as the triggers do), so that one put back starts from zero.
    c_.bd().executa(u"DELETE FROM DEMANDAMSVDIA WHERE EMPRESA = "_s + SqlTexto(c_.gEmpresa) +
                    u" AND LINHAS = 0"_s);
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
    if (!retirados_.isEmpty())
        soma(retirados_, 1);
    if (!dias_.isEmpty() || !periodos_.isEmpty()) {
        // The days: those handed over and the planned dates of the deliveries of the periods.
        const auto dias = [&](const QString& coluna) -> QString {
            QStringList partes;
            if (!dias_.isEmpty())
                partes << coluna + u" IN ("_s + Lista(dias_) + u")"_s;
            if (!periodos_.isEmpty())
                partes << coluna + u" IN (SELECT AMSET_ENTREG_PREV FROM VNDAMSET WHERE AMSET_EMPRESA = "_s +
                              SqlTexto(c_.gEmpresa) + u" AND AMSET_UNIDADE = "_s + SqlTexto(c_.gUnidade) +
                              u" AND AMSET_ENTRE_CONT IN ("_s + Lista(periodos_) + u"))"_s;
            return u"("_s + partes.join(u" OR "_s) + u")"_s;
        };
        c_.bd().executa(u"DELETE FROM DEMANDAMSVDIA WHERE EMPRESA = "_s + SqlTexto(c_.gEmpresa) +
                        u" AND UNIDADE = "_s + SqlTexto(c_.gUnidade) + u" AND "_s +
                        dias(u"DATA"_s));
        c_.bd().executa(esquema::sqlResumoDemanda(u"AMSET_EMPRESA = "_s + SqlTexto(c_.gEmpresa) +
                                                  u" AND AMSET_UNIDADE = "_s + SqlTexto(c_.gUnidade) +
                                                  u" AND "_s + dias(u"AMSET_ENTREG_PREV"_s)));
    }
    esquema::retomaResumoDemanda(c_.bd(), esquema::Motor::SQLite);
    suspenso_ = false;
}

} // namespace qor::ModEspMPS
