// The firming of the sales forecast.
#include "mps/previsao/PrevisaoVendas.h"
#include "mps/previsao/PrevisaoVendas_Interno.h"

#include "common/base/Texto1252.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "mps/msv/ModMSV.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QRegularExpression>

#include <utility>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::previsao {

std::optional<QString> AplicacaoMSV(Contexto& c, const QString& aplicacao)
{
    CondicoesSql w;
    w.compara(L("AAPLC_CODIGO"), L("="), Pad(aplicacao, ModMSV::kLargAplicacao))
        .e(L("AAPLC_ENCERRADA = 'N'"))
        .compara(L("AAPDT_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AAPDT_UNIDADE"), L("="), c.gUnidade)
        .e(L("AAPDT_APLICACAO = AAPLC_CODIGO"))
        .e(L("AAPDT_PERMITE_MSV = 'S'"));
    auto rs = c.bd().consulta(L("SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT") + w.where());
    if (rs.eof())
        return std::nullopt;
    // Without the blanks a fixed-width column keeps on one engine and not on the other.
    QString d = rs.texto(L("AAPLC_DESCRICAO"));
    while (d.endsWith(QLatin1Char(' ')))
        d.chop(1);
    return d;
}

QString SqlSelecaoFirme(Contexto& c, const ParametrosFirme& p)
{
    CondicoesSql w;
    w.e(L("AITDT_EMPRESA = CODIGOEMP"))
        .compara(L("AITDT_UNIDADE"), L("="), c.gUnidade)
        .e(L("AITDT_COD_ITEM = PRODUTO"))
        .compara(L("CODIGOEMP"), L("="), c.gEmpresa)
        .e(L("FIRME = 'N'"))
        .compara(L("PRODUTO"), L(">="), p.produtoInicial)
        .compara(L("PRODUTO"), L("<="), p.produtoFinal)
        // Both ends always: a blank final date selects nothing.
        .compara(L("PERIODO"), L(">="), p.dataInicial)
        .compara(L("PERIODO"), L("<="), p.dataFinal)
        .e(L("QTDAJUSTADA > 0"));
    return L("SELECT PRODUTO, AITDT_RV_LIB AS REVISAO, PERIODO, QTDPREVISTA, QTDAJUSTADA FROM DEMANDAMPS, ENGAITDT") +
           w.where() + L(" ORDER BY PRODUTO, PERIODO");
}

double ParteDoDia(double quantidade, int dias)
{
    if (dias <= 0)
        return 0;
    // Cut to two decimals (100 over three days: 33.33 each), with a guard against 33.3299999.
    return std::floor(quantidade / dias * 100.0 + 1e-7) / 100.0;
}

// The keys' products and periods as lists beside the keys themselves: SQLite then looks each
// product and period up through an index whatever the table's statistics. With only the company
// beside the keys, a table without statistics is read through all of the company's rows, every
// key tested on each.
QString SqlMarcaFirmes(Contexto& c, const QList<std::pair<QString, QString>>& chaves)
{
    QStringList produtos, periodos, alternativas;
    for (const auto& [produto, periodo] : chaves) {
        produtos << produto;
        periodos << periodo;
        alternativas << L("(PRODUTO = ") + SqlTexto(produto) + L(" AND PERIODO = ") + SqlTexto(periodo) + L(")");
    }
    produtos.removeDuplicates();
    periodos.removeDuplicates();
    CondicoesSql w;
    w.compara(L("CODIGOEMP"), L("="), c.gEmpresa)
        .em(L("PRODUTO"), produtos)
        .em(L("PERIODO"), periodos)
        .e(L("(") + alternativas.join(L(" OR ")) + L(")"));
    return L("UPDATE DEMANDAMPS SET FIRME = 'S'") + w.where();
}

namespace {

struct Selecionada {
    QString produto, revisao, periodo;
    double qtdAjustada = 0;
};

// The most dates a row firmed on its own writes a delivery at a time (each with the routing
// demand of its date, three statements); a row of more goes as one batch.
constexpr qsizetype kDatasPorEntrega = 3;

// The deliveries of one forecast row and its mark, in one transaction.
struct Firme {
    Contexto& c;
    const ParametrosFirme& p;
    const ModMSV::Cabecalho& cabecalho;
    const ModMSV::PadroesEntrega& padroes;
    ResultadoFirme& r;

    // The delivery dates of a row and the quantity of each: its period with the whole adjusted
    // quantity, or one date per distribution day with an equal part.
    std::pair<QStringList, double> entregasDe(const Selecionada& s) const
    {
        if (p.dias.isEmpty())
            return {{s.periodo}, s.qtdAjustada};
        QStringList datas;
        for (int dia : p.dias)
            datas << s.periodo.left(6) + QString::number(dia).rightJustified(2, QLatin1Char('0'));
        return {datas, ParteDoDia(s.qtdAjustada, static_cast<int>(p.dias.size()))};
    }

    // The forecast row is firm.
    void marcaFirme(const Selecionada& s)
    {
        CondicoesSql w;
        w.compara(L("CODIGOEMP"), L("="), c.gEmpresa)
            .compara(L("PRODUTO"), L("="), s.produto)
            .compara(L("PERIODO"), L("="), s.periodo);
        c.bd().executa(L("UPDATE DEMANDAMPS SET FIRME = 'S'") + w.where());
    }

    // The rows [ini, fim) are firm. PostgreSQL: one statement, the keys bound as one list of
    // any length. SQLite: one statement for each kMarcasPorComando of them.
    void marcaFirmes(const QVector<Selecionada>& linhas, qsizetype ini, qsizetype fim)
    {
        if (Tipo(c) == TipoBanco::Postgresql) {
            QList<QStringList> chaves;
            chaves.reserve(fim - ini);
            for (qsizetype j = ini; j < fim; ++j)
                chaves.append({linhas.at(j).produto, linhas.at(j).periodo});
            const ListaDeValores lista = SqlListaDeValores(c, chaves, {kLargProduto, 8});
            CondicoesSql w;
            w.compara(L("CODIGOEMP"), L("="), c.gEmpresa).e(L("(PRODUTO, PERIODO) IN (") + lista.sql + L(")"));
            plat::Comando& cmd = c.bd().comando(L("UPDATE DEMANDAMPS SET FIRME = 'S'") + w.where());
            int n = 0;
            for (const QVariant& v : lista.valores)
                cmd.liga(n++, v);
            cmd.executa();
            return;
        }
        constexpr qsizetype kMarcasPorComando = 100;
        for (qsizetype i = ini; i < fim; i += kMarcasPorComando) {
            QList<std::pair<QString, QString>> chaves;
            for (qsizetype j = i; j < std::min(fim, i + kMarcasPorComando); ++j)
                chaves.append({linhas.at(j).produto, linhas.at(j).periodo});
            c.bd().executa(SqlMarcaFirmes(c, chaves));
        }
    }

    // The deliveries the rows [ini, fim) may meet (their application, products and dates), read in
    // one statement, as keys chaveExistente gives them: those of priority "0", and the groups
    // (product, revision, date) with a delivery of any priority.
    struct Existentes {
        QSet<QString> entregas, grupos;
    };
    Existentes entregasExistentes(const QVector<Selecionada>& linhas, qsizetype ini, qsizetype fim) const
    {
        QString produtoIni = linhas.at(ini).produto, produtoFim = produtoIni;
        QString dataIni, dataFim;
        for (qsizetype i = ini; i < fim; ++i) {
            const Selecionada& s = linhas.at(i);
            produtoIni = std::min(produtoIni, s.produto);
            produtoFim = std::max(produtoFim, s.produto);
            for (const QString& data : entregasDe(s).first) {
                if (dataIni.isEmpty() || data < dataIni)
                    dataIni = data;
                dataFim = std::max(dataFim, data);
            }
        }
        const auto produto = [](const QString& v) { return Pad(v.trimmed(), ModMSV::kLargProduto); };
        CondicoesSql w;
        w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
            .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
            .compara(L("AMSET_APLICACAO"), L("="), Pad(p.aplicacao, ModMSV::kLargAplicacao))
            .compara(L("AMSET_PRODUTO"), L(">="), produto(produtoIni))
            .compara(L("AMSET_PRODUTO"), L("<="), produto(produtoFim))
            .compara(L("AMSET_ENTRE_CONT"), L(">="), dataIni)
            .compara(L("AMSET_ENTRE_CONT"), L("<="), dataFim);
        Existentes r;
        for (auto rs = c.bd().consulta(L("SELECT AMSET_PRODUTO, AMSET_REV, AMSET_ENTRE_CONT, AMSET_PRIORIDADE FROM VNDAMSET") +
                                       w.where());
             !rs.eof(); rs.proximo()) {
            const QString chave = chaveExistente(rs.texto(0), rs.texto(1), rs.texto(2));
            r.grupos.insert(chave);
            if (rs.texto(3).trimmed() == QLatin1String("0"))
                r.entregas.insert(chave);
        }
        return r;
    }
    static QString chaveExistente(const QString& produto, const QString& revisao, const QString& data)
    {
        return produto.trimmed() + QLatin1Char('|') + revisao.trimmed() + QLatin1Char('|') + data.trimmed();
    }

    // False: the planning library refused (its failure is in c.falhas); nothing of the row stays.
    // A row of more than a few dates (a distribution over the month's days) goes as a unit of its
    // own: its deliveries and their routing demand in one batch, instead of the per-date routine's
    // statements for every date; a failure then throws, as a unit's does.
    bool firma(const Selecionada& s)
    {
        if (p.dias.size() > kDatasPorEntrega) {
            firmaUnidade(QVector<Selecionada>{s}, 0, 1);
            return true;
        }
        plat::Transacao t(c.bd());
        int criadas = 0, atualizadas = 0;
        const QString aplicacao = Pad(p.aplicacao, ModMSV::kLargAplicacao);
        const auto [datas, quantidade] = entregasDe(s);
        for (const QString& data : datas) {
            const ModMSV::ChaveEntrega chave{aplicacao, s.produto, s.revisao, data, u"0"_s};
            ModMSV::Resultado res = ModMSV::Resultado::Gravado;
            if (!ModMSV::BuscaEntrega(c, chave)) {
                res = ModMSV::IncluiEntrega(c, ModMSV::NovaEntrega(chave, quantidade, data, padroes), cabecalho);
                ++criadas;
            } else if (!p.dias.isEmpty() && p.atualizaFirmes) {
                res = ModMSV::SobrescreveEntrega(c, chave, quantidade, data);
                ++atualizadas;
            }
            if (res == ModMSV::Resultado::FalhaBiblioteca)
                return false;
        }
        marcaFirme(s);
        t.confirma();
        r.entregasCriadas += criadas;
        r.entregasAtualizadas += atualizadas;
        ++r.firmadas;
        return true;
    }

    // The rows [ini, fim) in one transaction with the rows firma writes for each: their
    // deliveries through ModMSV::LoteEntregas (headers, routing demand and demand summary once
    // for all), then their marks. Throws on any failure, with nothing of the unit left.
    void firmaUnidade(const QVector<Selecionada>& linhas, qsizetype ini, qsizetype fim)
    {
        plat::Transacao t(c.bd());
        ModMSV::LoteEntregas lote(c, cabecalho);
        int criadas = 0, atualizadas = 0;
        const QString aplicacao = Pad(p.aplicacao, ModMSV::kLargAplicacao);
        // Read inside the transaction; a delivery written here is there for the rows after it.
        Existentes existentes = entregasExistentes(linhas, ini, fim);
        for (qsizetype i = ini; i < fim; ++i) {
            const Selecionada& s = linhas.at(i);
            const auto [datas, quantidade] = entregasDe(s);
            for (const QString& data : datas) {
                const ModMSV::ChaveEntrega chave{aplicacao, s.produto, s.revisao, data, u"0"_s};
                const QString existente = chaveExistente(s.produto, s.revisao, data);
                if (!existentes.entregas.contains(existente)) {
                    lote.inclui(ModMSV::NovaEntrega(chave, quantidade, data, padroes), !existentes.grupos.contains(existente));
                    existentes.entregas.insert(existente);
                    ++criadas;
                } else if (!p.dias.isEmpty() && p.atualizaFirmes) {
                    lote.sobrescreve(chave, quantidade, data);
                    ++atualizadas;
                }
            }
        }
        lote.conclui();
        marcaFirmes(linhas, ini, fim);
        t.confirma();
        r.entregasCriadas += criadas;
        r.entregasAtualizadas += atualizadas;
        r.firmadas += static_cast<int>(fim - ini);
    }
};

// One row in its own transaction; false when a failure that ends the run was recorded.
bool FirmaUmaLinha(Contexto& c, Firme& f, const Selecionada& s)
{
    // A key taken meanwhile by another user: the row is tried once more, and then finds the
    // delivery there and is marked.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            f.firma(s);
            return true;
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroChaveDuplicada && tentativa == 0)
                continue;
            if (e.numero() == plat::ErroSemRegistroAtual)
                return true;
            if (ErroExclusaoRecusada(e)) {
                c.falhas.registraAviso(kMsgNaoPodeExcluir);
            } else if (e.numero() == plat::ErroRegistroBloqueado) {
                c.falhas.registraAviso(kMsgRegistroBloqueado);
            } else {
                c.falhas.registraErro(e);
                f.r.desfecho = DesfechoFirme::Interrompido;
                return false;
            }
            return true;
        }
    }
    return true;
}

} // namespace

int LinhasPorUnidade(const ParametrosFirme& p)
{
    return std::max(1, p.entregasPorUnidade / std::max(1, static_cast<int>(p.dias.size())));
}

ResultadoFirme FirmaPrevisao(Contexto& c, const ParametrosFirme& p)
{
    ResultadoFirme r;
    const ModMSV::Cabecalho cabecalho = ModMSV::CabecalhoProprio(c);
    if (cabecalho.tipoEmpresa.isEmpty()) {
        r.desfecho = DesfechoFirme::SemEmpresa;
        return r;
    }
    {
        CondicoesSql w;
        w.compara(L("AEMPR_TIPO"), L("="), cabecalho.tipoEmpresa).compara(L("AEMPR_CODIGO"), L("="), cabecalho.cliente);
        if (c.bd().consulta(L("SELECT AEMPR_CODIGO FROM SUPAEMPR") + w.where()).eof()) {
            r.desfecho = DesfechoFirme::EmpresaNaoCadastrada;
            return r;
        }
    }
    const ModMSV::PadroesEntrega padroes = ModMSV::PadroesProprios(c);

    QVector<Selecionada> linhas;
    for (auto rs = c.bd().consulta(SqlSelecaoFirme(c, p)); !rs.eof(); rs.proximo())
        linhas.append({rs.texto(L("PRODUTO")), rs.texto(L("REVISAO")), rs.texto(L("PERIODO")),
                       ConverteNumero(c, rs.campo(L("QTDAJUSTADA")))});
    r.linhas = static_cast<int>(linhas.size());
    if (linhas.isEmpty()) {
        r.desfecho = DesfechoFirme::SemEntregas;
        return r;
    }
    Firme f{c, p, cabecalho, padroes, r};
    const qsizetype porUnidade = LinhasPorUnidade(p);
    for (qsizetype ini = 0; ini < linhas.size(); ini += porUnidade) {
        const qsizetype fim = std::min(linhas.size(), ini + porUnidade);
        try {
            f.firmaUnidade(linhas, ini, fim);
            continue;
        } catch (const plat::Erro&) {
            // The unit was undone: its rows again one by one, each with its own outcome.
        }
        for (qsizetype i = ini; i < fim; ++i)
            if (!FirmaUmaLinha(c, f, linhas.at(i)))
                return r;
    }
    return r;
}

QString ConfereDia(Contexto& c, const QString& dia, const QString& dataInicial, const QStringList& outrosDias)
{
    bool ok = false;
    const int n = dia.trimmed().toInt(&ok);
    const QDate inicial = QDate::fromString(dataInicial, u"yyyyMMdd"_s);
    const QDate data = ok && inicial.isValid() ? QDate(inicial.year(), inicial.month(), n) : QDate();
    if (!data.isValid())
        return kMsgDiaInvalido;
    CondicoesSql w;
    w.compara(L("ACALE_DATA"), L("="), data.toString(u"yyyyMMdd"_s)).e(L("ACALE_SEQ_PROD <> '000'"));
    if (c.bd().consulta(L("SELECT ACALE_DATA FROM CPRACALE") + w.where()).eof())
        return kMsgDiaInvalido;
    for (const QString& outro : outrosDias)
        if (outro.trimmed().toInt() == n)
            return kMsgDiaRepetido;
    if (n < inicial.day())
        return kMsgDiaMenor;
    return QString();
}

} // namespace qor::previsao
