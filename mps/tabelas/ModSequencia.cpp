#include "mps/tabelas/ModSequencia.h"

#include "common/base/Sql.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QRegularExpression>
#include <memory>

namespace qor::sequencia {

namespace {

QString Rtrim(QString t)
{
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

Linha LeLinha(const plat::Registros& rs)
{
    return {Pad(rs.texto(QStringLiteral("ASQPR_SUBCENTRO")), kLargSubcentro),
            Pad(rs.texto(QStringLiteral("ASQPR_COD_ITEM")), kLargProduto),
            Pad(rs.texto(QStringLiteral("ASQPR_REV_ITEM")), kLargRevisao), rs.texto(QStringLiteral("ASQPR_SEQUENCIA"))};
}

std::optional<Linha> Primeira(Contexto& c, const QString& sql)
{
    auto rs = c.bd().consulta(sql);
    if (rs.eof())
        return std::nullopt;
    return LeLinha(rs);
}

const QString kColunas = QStringLiteral("SELECT ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_REV_ITEM, ASQPR_SEQUENCIA FROM CPRASQPR");

} // namespace

std::optional<QString> NumeroSequencia(const QString& texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,3}$"));
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    const int n = t.toInt();
    if (n < 1 || n > 999)
        return std::nullopt;
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

std::optional<QString> DescricaoSubcentro(Contexto& c, const QString& subcentro)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT SUBCENTRO, DESC_SUBCENTRO, ABREV_SUBCENTRO FROM GRLASBCT WHERE EMPRESA = ") +
                              SqlTexto(c.gEmpresa) + QStringLiteral(" AND SUBCENTRO = ") +
                              SqlTexto(subcentro, kLargSubcentro) +
                              QStringLiteral(" AND EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_SUBCENTRO = SUBCENTRO)"));
    if (rs.eof())
        return std::nullopt;
    return Rtrim(rs.texto(1));
}

std::optional<Produto> BuscaProduto(Contexto& c, const QString& subcentro, const QString& produto)
{
    {
        auto rs = c.bd().consulta(
            QStringLiteral("SELECT ASQPR_COD_ITEM, AITCD_DESCRICAO, AITDT_RV_LIB, ASQPR_SEQUENCIA FROM CPRASQPR, ENGAITDT, ENGAITCD "
                           "WHERE ASQPR_SUBCENTRO = ") +
            SqlTexto(subcentro, kLargSubcentro) + QStringLiteral(" AND ASQPR_COD_ITEM = ") + SqlTexto(produto, kLargProduto) +
            QStringLiteral(" AND AITCD_COD_ITEM = ASQPR_COD_ITEM AND AITDT_EMPRESA = ") + SqlTexto(c.gEmpresa) +
            QStringLiteral(" AND AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
            QStringLiteral(" AND AITDT_COD_ITEM = AITCD_COD_ITEM"));
        if (!rs.eof())
            return Produto{Rtrim(rs.texto(1)), Pad(rs.texto(2), kLargRevisao), rs.texto(3)};
    }
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT AITCD_DESCRICAO, AITDT_RV_LIB FROM ENGAITDT, ENGAITCD WHERE AITDT_EMPRESA = ") +
        SqlTexto(c.gEmpresa) + QStringLiteral(" AND AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
        QStringLiteral(" AND AITDT_COD_ITEM = ") + SqlTexto(produto, kLargProduto) +
        QStringLiteral(" AND AITCD_COD_ITEM = AITDT_COD_ITEM AND EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_COD_ITEM = "
                       "AITDT_COD_ITEM AND AFOSC_REV_ITEM = AITDT_RV_LIB AND AFOSC_SUBCENTRO = ") +
        SqlTexto(subcentro, kLargSubcentro) + QStringLiteral(")"));
    if (rs.eof())
        return std::nullopt;
    return Produto{Rtrim(rs.texto(0)), Pad(rs.texto(1), kLargRevisao), QString()};
}

std::optional<Linha> PorNumero(Contexto& c, const QString& subcentro, const QString& sequencia)
{
    return Primeira(c, kColunas + QStringLiteral(" WHERE ASQPR_SUBCENTRO = ") + SqlTexto(subcentro, kLargSubcentro) +
                           QStringLiteral(" AND ASQPR_SEQUENCIA = ") + SqlTexto(sequencia, 3));
}

std::optional<Linha> PorProduto(Contexto& c, const QString& subcentro, const QString& produto)
{
    return Primeira(c, kColunas + QStringLiteral(" WHERE ASQPR_SUBCENTRO = ") + SqlTexto(subcentro, kLargSubcentro) +
                           QStringLiteral(" AND ASQPR_COD_ITEM = ") + SqlTexto(produto, kLargProduto));
}

std::optional<Linha> Vizinha(Contexto& c, const Linha& k, bool proxima)
{
    // The key subcentre, product, revision compared column by column (the same order as the
    // joined fixed-width texts, on every engine).
    const QString op = proxima ? QStringLiteral(">") : QStringLiteral("<");
    const QString s = SqlTexto(k.subcentro, kLargSubcentro);
    const QString p = SqlTexto(k.produto, kLargProduto);
    const QString r = SqlTexto(k.revisao, kLargRevisao);
    const QString onde = QStringLiteral(" WHERE (ASQPR_SUBCENTRO ") + op + s + QStringLiteral(" OR (ASQPR_SUBCENTRO = ") + s +
                         QStringLiteral(" AND (ASQPR_COD_ITEM ") + op + p + QStringLiteral(" OR (ASQPR_COD_ITEM = ") + p +
                         QStringLiteral(" AND ASQPR_REV_ITEM ") + op + r + QStringLiteral("))))");
    const QString ordem = proxima ? QStringLiteral(" ORDER BY ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_REV_ITEM")
                                  : QStringLiteral(" ORDER BY ASQPR_SUBCENTRO DESC, ASQPR_COD_ITEM DESC, ASQPR_REV_ITEM DESC");
    return Primeira(c, kColunas + onde + ordem);
}

Resultado Inclui(Contexto& c, const Linha& l)
{
    plat::Transacao t(c.bd());
    if (PorNumero(c, l.subcentro, l.sequencia) || PorProduto(c, l.subcentro, l.produto))
        return Resultado::Existente;
    try {
        c.bd().executa(QStringLiteral("INSERT INTO CPRASQPR (ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_REV_ITEM, ASQPR_SEQUENCIA) "
                                      "VALUES (") +
                       SqlTexto(l.subcentro, kLargSubcentro) + QStringLiteral(", ") + SqlTexto(l.produto, kLargProduto) +
                       QStringLiteral(", ") + SqlTexto(l.revisao, kLargRevisao) + QStringLiteral(", ") +
                       SqlTexto(l.sequencia, 3) + QStringLiteral(")"));
    } catch (const plat::Erro& e) {
        if (e.numero() == plat::ErroChaveDuplicada)
            return Resultado::Existente;
        throw;
    }
    t.confirma();
    return Resultado::Gravado;
}

void Exclui(Contexto& c, const QString& subcentro, const QString& produto, const QString& sequencia)
{
    plat::Transacao t(c.bd());
    c.bd().executa(QStringLiteral("DELETE FROM CPRASQPR WHERE ASQPR_SUBCENTRO = ") + SqlTexto(subcentro, kLargSubcentro) +
                   QStringLiteral(" AND ASQPR_COD_ITEM = ") + SqlTexto(produto, kLargProduto) +
                   QStringLiteral(" AND ASQPR_SEQUENCIA = ") + SqlTexto(sequencia, 3));
    t.confirma();
}

QList<LinhaGrade> SequenciaDoSubcentro(Contexto& c, const QString& subcentro)
{
    auto rs = c.bd().consulta(
        QStringLiteral("SELECT ASQPR_SUBCENTRO, ASQPR_SEQUENCIA AS SEQUENCIA, ASQPR_COD_ITEM AS PRODUTO, ASQPR_REV_ITEM AS REVISAO, "
                       "AITCD_DESCRICAO AS DESCRICAO FROM CPRASQPR, ENGAITCD WHERE ASQPR_SUBCENTRO = ") +
        SqlTexto(subcentro, kLargSubcentro) + QStringLiteral(" AND ASQPR_COD_ITEM = AITCD_COD_ITEM ORDER BY ASQPR_SEQUENCIA"));
    QList<LinhaGrade> r;
    for (; !rs.eof(); rs.proximo())
        r.append({rs.texto(1), Rtrim(rs.texto(2)), Rtrim(rs.texto(4)), rs.texto(3)});
    return r;
}

QString SqlSubcentrosComFO(Contexto& c)
{
    return QStringLiteral("SELECT SUBCENTRO AS CODIGO, DESC_SUBCENTRO AS NOME FROM GRLASBCT WHERE EMPRESA = ") +
           SqlTexto(c.gEmpresa) +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM ENGAFOSC WHERE AFOSC_SUBCENTRO = SUBCENTRO) ORDER BY SUBCENTRO ");
}

QString SqlProdutosComFO(Contexto& c, const QString& subcentro)
{
    return QStringLiteral("SELECT AITCD_COD_ITEM as Codigo, AITCD_DESCRICAO as Nome FROM ENGAITCD WHERE EXISTS (SELECT 1 FROM "
                          "ENGAITDT, ENGAFOSC WHERE AITDT_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" AND AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
           QStringLiteral(" AND AITDT_COD_ITEM = AITCD_COD_ITEM AND AFOSC_COD_ITEM = AITDT_COD_ITEM AND AFOSC_REV_ITEM = "
                          "AITDT_RV_LIB AND AFOSC_SUBCENTRO = ") +
           SqlTexto(subcentro, kLargSubcentro) + QStringLiteral(") ORDER BY AITCD_COD_ITEM ");
}

// ---- Bulk load -----------------------------------------------------------------------------

QString SqlProdutosACarregar(Contexto& c, const Carga& k)
{
    const QString sbct = SqlTexto(k.subcentro, kLargSubcentro);
    if (k.daProducao) {
        CondicoesSql w;
        w.compara(QStringLiteral("AOPSF_EMPRESA"), QStringLiteral("="), c.gEmpresa)
            .compara(QStringLiteral("AOPSF_UNIDADE"), QStringLiteral("="), c.gUnidade)
            .compara(QStringLiteral("AOPSF_COD_ITEM"), QStringLiteral(">="), k.produtoInicial)
            .compara(QStringLiteral("AOPSF_COD_ITEM"), QStringLiteral("<="), k.produtoFinal)
            .e(QStringLiteral("EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = AOPSF_EMPRESA AND AOPFO_UNIDADE = "
                              "AOPSF_UNIDADE AND AOPFO_NUM_OP = AOPSF_NUM_OP AND AOPFO_SUBCENTRO = ") +
               sbct + QStringLiteral(")"))
            .e(QStringLiteral("NOT EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = ") + sbct +
               QStringLiteral(" AND ASQPR_COD_ITEM = AOPSF_COD_ITEM)"));
        if (!k.encerradas)
            w.e(QStringLiteral("AOPSF_DATA_TER = '00000000'")).e(QStringLiteral("AOPSF_DATA_ENC = '00000000'"));
        return QStringLiteral("SELECT DISTINCT AOPSF_COD_ITEM AS CODIGO FROM CPRAOPSF") + w.where() +
               QStringLiteral(" ORDER BY AOPSF_COD_ITEM");
    }
    CondicoesSql w;
    w.compara(QStringLiteral("AFOSC_COD_ITEM"), QStringLiteral(">="), k.produtoInicial)
        .compara(QStringLiteral("AFOSC_COD_ITEM"), QStringLiteral("<="), k.produtoFinal)
        .e(QStringLiteral("AFOSC_SUBCENTRO = ") + sbct)
        .e(QStringLiteral("NOT EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = ") + sbct +
           QStringLiteral(" AND ASQPR_COD_ITEM = AFOSC_COD_ITEM)"));
    return QStringLiteral("SELECT DISTINCT AFOSC_COD_ITEM AS CODIGO FROM ENGAFOSC") + w.where() +
           QStringLiteral(" ORDER BY AFOSC_COD_ITEM");
}

ResultadoCarga CarregaSequencia(Contexto& c, const Carga& k)
{
    ResultadoCarga r;
    const QString sbct = SqlTexto(k.subcentro, kLargSubcentro);
    // With "Substitui" the delete and the whole load are one unit of work.
    std::unique_ptr<plat::Transacao> tudo;
    if (k.substitui) {
        tudo = std::make_unique<plat::Transacao>(c.bd());
        c.bd().executa(QStringLiteral("DELETE FROM CPRASQPR WHERE ASQPR_SUBCENTRO = ") + sbct);
    }
    // The list is read whole before the first insert.
    QStringList produtos;
    {
        auto rs = c.bd().consulta(SqlProdutosACarregar(c, k));
        for (; !rs.eof(); rs.proximo())
            produtos << Pad(rs.texto(0), kLargProduto);
    }
    if (produtos.isEmpty()) {
        r.vazia = true;
        r.mensagem = kMsgNadaACarregar;
        if (tudo)
            tudo->confirma(); // replaced by nothing: what the user asked for
        return r;
    }
    for (const QString& produto : produtos) {
        int numero = 1;
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT MAX(ASQPR_SEQUENCIA) FROM CPRASQPR WHERE ASQPR_SUBCENTRO = ") + sbct);
            if (!rs.eof() && !rs.campo(0).isNull() && !rs.texto(0).trimmed().isEmpty()) {
                const int maior = rs.texto(0).trimmed().toInt();
                if (maior >= 999) {
                    r.mensagem = kMsgSemNumero;
                    break;
                }
                numero = maior + 1;
            }
        }
        QString revisao;
        {
            auto rs = c.bd().consulta(QStringLiteral("SELECT AITDT_RV_LIB FROM ENGAITDT WHERE AITDT_EMPRESA = ") +
                                      SqlTexto(c.gEmpresa) + QStringLiteral(" AND AITDT_UNIDADE = ") + SqlTexto(c.gUnidade) +
                                      QStringLiteral(" AND AITDT_COD_ITEM = ") + SqlTexto(produto));
            if (rs.eof()) {
                r.mensagem = QStringLiteral("Item: ") + Rtrim(produto) +
                             QStringLiteral(" não existe no cadastro de itens da empresa/unidade.");
                break;
            }
            revisao = rs.texto(0);
        }
        const QString insere = QStringLiteral("INSERT INTO CPRASQPR (ASQPR_SUBCENTRO, ASQPR_COD_ITEM, ASQPR_REV_ITEM, "
                                              "ASQPR_SEQUENCIA) VALUES (") +
                               sbct + QStringLiteral(", ") + SqlTexto(produto) + QStringLiteral(", ") +
                               SqlTexto(revisao, kLargRevisao) + QStringLiteral(", ") +
                               SqlTexto(QString::number(numero).rightJustified(3, QLatin1Char('0'))) + QStringLiteral(")");
        if (tudo) {
            c.bd().executa(insere);
        } else {
            try {
                plat::Transacao t(c.bd());
                c.bd().executa(insere);
                t.confirma();
            } catch (const plat::Erro& e) {
                // Held by another user: this product is not written, the load goes on.
                if (e.numero() != plat::ErroRegistroBloqueado && e.numero() != plat::ErroChaveDuplicada)
                    throw;
                ++r.bloqueados;
                continue;
            }
        }
        ++r.incluidos;
    }
    if (tudo) {
        if (!r.mensagem.isEmpty()) {
            r.incluidos = 0; // rolled back: the old sequence stays whole
            return r;
        }
        tudo->confirma();
    }
    return r;
}

} // namespace qor::sequencia
