/*
 * Adds demonstration data to a plant that is already in the database, through two separate
 * entries. EscreveDemonstracao builds the forecast file from the products it reads back and then
 * hands over to EmailDemo, which creates folders and files first and afterwards writes the rows
 * naming them in one transaction. EstoqueDaDemanda touches only the database: it reads the plan's
 * movements and the stock, then tops up chosen items until their balances take set values. Both
 * depend on earlier rows, so neither gives a useful result on an empty schema. Failures to create
 * a folder or write a file leave as plat::Erro.
 */
#include "tools/gerador/Demonstracao.h"

#include "common/base/Contexto.h"
#include "common/base/Senha.h"
#include "common/base/Sql.h"
#include "common/email/FilaEmail.h"
#include "schema/Esquema.h"
#include "tools/gerador/Gerador.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>

#include <cmath>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Truncates an existing file, so a repeated run replaces the content instead of appending. The
// byte count is compared too, because a write can accept fewer bytes than it was given without the
// open having failed.
void Grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw plat::Erro(75, L("Não foi possível gravar ") + caminho, L("Arquivo"));
}

// The products the plant sells (the items of a sales family it makes), by code.
QStringList Produtos(plat::BancoDados& bd)
{
    // The order by code matters: TextoPrevisaoDemo picks its special lines by position, so a
    // stable order puts them at the same products on each run. Codes are trimmed because they go
    // into a delimited text file, where padding would become part of the field.
    QStringList r;
    for (auto rs = bd.consulta(L("SELECT AITDT_COD_ITEM FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = ") +
                               SqlTexto(L("UN01"), 8) +
                               L(" AND AITDT_PROCEDENCIA = 'F' AND AITDT_COD_ITEM IN (SELECT ADFIT_COD_ITEM FROM VNDADFIT) ORDER BY 1"));
         !rs.eof(); rs.proximo())
        r << rs.texto(0).trimmed();
    return r;
}

} // namespace

// Works only from the list given, without the database. The special lines hang on positions 1, 2,
// 4 and 6, so a list of fewer than seven products yields fewer of them, and an empty list yields
// an empty file.
QByteArray TextoPrevisaoDemo(const QStringList& produtos)
{
    const QString d = kDelimitadorPrevisaoDemo;
    QStringList linhas;
    for (int k = 0; k < produtos.size(); ++k) {
        QStringList campos{produtos.at(k)};
        // Quantities are multiples of 10 from 30 to 110, fixed by position so that runs can be
        // compared. For k = 0 the months give 30, 60, 90, 30, 60, 90; for k = 2 the first is 10 *
        // (3 + 14 % 9) = 80.
        for (int mes = 0; mes < 6; ++mes)
            campos << QString::number(10 * (3 + (7 * k + 3 * mes) % 9));
        // Field 0 is the code, so index 6 is the sixth month; for k = 1 this replaces the computed
        // 70.
        if (k == 1)
            campos[6] = L("1.250,5"); // thousands and decimals as typed here
        linhas << campos.join(d);
        // The refused lines, among the products.
        if (k == 2)
            linhas << L("PA-00000") + d + L("40") + d + L("40") + d + L("40") + d + L("40") + d + L("40") + d + L("40");
        else if (k == 4)
            linhas << QString();
        else if (k == 6)
            linhas << produtos.at(k) + L(" 30 30 30 30 30 30");
    }
    QByteArray r;
    for (const QString& l : linhas)
        r += l.toLatin1() + "\r\n";
    return r;
}

// Needs the plant's items and sales families written beforehand, since the forecast lines come
// from them. mkpath also succeeds when the folder already exists, so an error here means that it
// could not be made.
void EscreveDemonstracao(plat::BancoDados& bd, const QString& pasta, const QDate& hoje)
{
    if (!QDir().mkpath(pasta))
        throw plat::Erro(75, L("Não foi possível criar a pasta ") + pasta, L("Arquivo"));
    Grava(QDir(pasta).filePath(kArquivoPrevisaoDemo), TextoPrevisaoDemo(Produtos(bd)));
    EmailDemo(bd, pasta, hoje);
}

// ---- Stock of the demand analysis --------------------------------------------------------

namespace {

// Rounds to the three decimals SomaEstoque writes. Sums of doubles carry tiny residues, and
// without this the tests for equal stocks and for a balance at or below zero in EstoqueDaDemanda
// could go the wrong way.
double Arredonda(double v) { return std::round(v * 1000.0) / 1000.0; }

// Adds a quantity to an item's stock in a location.
void SomaEstoque(plat::BancoDados& bd, const QString& item, const QString& local, double qtd)
{
    CondicoesSql w;
    w.compara(L("AESTQ_EMPRESA"), L("="), L("01"))
        .compara(L("AESTQ_UNIDADE"), L("="), Pad(L("UN01"), 8))
        .compara(L("AESTQ_COD_ITEM"), L("="), Pad(item, 16))
        .compara(L("AESTQ_LOCALIZACAO"), L("="), Pad(local, 10));
    const QString q = QString::number(Arredonda(qtd), 'f', 3);
    if (bd.executa(L("UPDATE ADMAESTQ SET AESTQ_QTD_ESTOQUE = AESTQ_QTD_ESTOQUE + ") + q + w.where()) == 0)
        bd.executa(L("INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, "
                     "AESTQ_QTD_ESTOQUE) VALUES ('01', ") + SqlTexto(L("UN01"), 8) + L(", ") + SqlTexto(item, 16) +
                   L(", ") + SqlTexto(local, 10) + L(", ") + q + L(")"));
}

// One item with its figures before any top-up. The append in EstoqueDaDemanda fills the members by
// position, so their order must stay in step with it.
struct Candidato {
    QString item;
    double movimentos = 0; // purchases + planned production + reservations - demand, whole plan
    double consumo = 0, mrp = 0; // stock available for consumption, for the MRP
};

} // namespace

// Reads all figures before adding any stock, then walks each family handing out three roles in
// order. An item that does not fit the current role is left alone and the next one is tried for
// the same role; a family that runs out of candidates simply lacks the remaining roles.
void EstoqueDaDemanda(plat::BancoDados& bd)
{
    // Each tuple carries the two block flags in column order: consumption, then MRP. The locations
    // must exist with their flags because the stock query below counts quantities through
    // GRLALOCA.
    for (const auto& [local, descricao, consumo, mrp] :
         {std::tuple{kLocalBloqueadoConsumo, u"Inspeção de recebimento"_s, "S", "N"},
          std::tuple{kLocalBloqueadoMrp, u"Reserva técnica"_s, "N", "S"}})
        bd.executa(L("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO, ALOCA_STATUS, "
                     "ALOCA_BLOQUEADO, ALOCA_BLOQUEIO_MRP, ALOCA_GENERICO) VALUES ('01', ") +
                   SqlTexto(L("UN01"), 8) + L(", ") + SqlTexto(local, 10) + L(", ") + SqlTexto(descricao, 40) +
                   L(", 'A', '") + L(consumo) + L("', '") + L(mrp) + L("', 'N')"));

    // The first eight products of each family; those without an open delivery (no demand in the
    // view) are passed over below.
    QMap<QString, QVector<Candidato>> familias;
    QStringList itens;
    for (auto rs = bd.consulta(L("SELECT ADFIT_FAM_VENDA, ADFIT_COD_ITEM FROM VNDADFIT ORDER BY 1, 2")); !rs.eof();
         rs.proximo()) {
        QVector<Candidato>& v = familias[rs.texto(0)];
        if (v.size() < 8) {
            v.append({rs.texto(1), 0, 0, 0});
            itens << SqlTexto(rs.texto(1), 16);
        }
    }
    // Without items the lists below would become IN (), which PostgreSQL rejects.
    if (itens.isEmpty())
        return;
    QHash<QString, double> movimentos, demanda, consumo, mrp;
    // Items missing from the view get no entry here, and value() then returns 0 for them, which
    // the demand test below treats as no demand.
    for (auto rs = bd.consulta(L("SELECT COD_ITEM, SUM(COMPRAS + PROD_PREV + RESERVA_OP - DEMANDAPMV), SUM(DEMANDAPMV) "
                                 "FROM VIEWMPSDEMDVIRT "
                                 "WHERE EMPRESA = '01' AND UNIDADE = ") + SqlTexto(L("UN01"), 8) +
                               L(" AND COD_ITEM IN (") + itens.join(L(", ")) + L(") GROUP BY COD_ITEM"));
         !rs.eof(); rs.proximo()) {
        movimentos.insert(rs.texto(0), rs.campo(1).toDouble());
        demanda.insert(rs.texto(0), rs.campo(2).toDouble());
    }
    // One row of stock may count in both sums, in one or in neither, according to its location's
    // two flags. Stock in inactive locations, or in a location without a GRLALOCA row, is left out
    // of both.
    for (auto rs = bd.consulta(L("SELECT AESTQ_COD_ITEM, SUM(CASE WHEN ALOCA_BLOQUEADO = 'N' THEN AESTQ_QTD_ESTOQUE ELSE 0 "
                                 "END), SUM(CASE WHEN ALOCA_BLOQUEIO_MRP = 'N' THEN AESTQ_QTD_ESTOQUE ELSE 0 END) FROM "
                                 "ADMAESTQ, GRLALOCA WHERE ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE "
                                 "AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO AND ALOCA_STATUS = 'A' AND AESTQ_COD_ITEM IN (") +
                               itens.join(L(", ")) + L(") GROUP BY AESTQ_COD_ITEM"));
         !rs.eof(); rs.proximo()) {
        consumo.insert(rs.texto(0), rs.campo(1).toDouble());
        mrp.insert(rs.texto(0), rs.campo(2).toDouble());
    }
    for (QVector<Candidato>& v : familias) {
        int papel = 0; // 0: exactly zero, 1: covered by MRP-blocked stock, 2: by consumption-blocked stock
        for (Candidato& k : v) {
            // Skipped items do not use up a role, so the next item of the family is still tried
            // for it.
            if (demanda.value(k.item) <= 0)
                continue;
            k.movimentos = Arredonda(movimentos.value(k.item));
            k.consumo = Arredonda(consumo.value(k.item));
            k.mrp = Arredonda(mrp.value(k.item));
            // The balance over the whole plan under each stock option: dc with the stock open to
            // consumption, dm with the stock open to the MRP.
            const double dc = k.movimentos + k.consumo, dm = k.movimentos + k.mrp;
            // Equal stocks are required so that one quantity brings both balances to zero; this
            // relies on ALM02 counting in both sums. With movements of -120 and 45 in each stock,
            // dc is -75 and 75 is added. A balance already at zero takes the role without a write.
            if (papel == 0 && k.consumo == k.mrp && dc <= 0) {
                if (dc < 0)
                    SomaEstoque(bd, k.item, L("ALM02"), -dc);
                ++papel;
            } else if (papel == 1 && dc <= 0 && dm <= 0) {
                // This location counts for consumption only, so dc rises above zero while dm stays
                // where it was. With movements -120, consumption stock 30 and MRP stock 20, dc is
                // -90 and the surplus is 120 / 5 = 24: 114 is added and dc ends at 24, dm at -100.
                // The floor of 10 keeps a small demand visibly covered.
                SomaEstoque(bd, k.item, kLocalBloqueadoMrp, -dc + std::max(10.0, std::round(-k.movimentos / 5)));
                ++papel;
            } else if (papel == 2 && dc <= 0 && dm <= 0) {
                // The mirror case: the stock counts for the MRP only. With the same figures dm is
                // -100, so 124 is added and dm ends at 24 while dc stays at -90.
                SomaEstoque(bd, k.item, kLocalBloqueadoConsumo, -dm + std::max(10.0, std::round(-k.movimentos / 5)));
                ++papel;
            }
        }
    }
}

// ---- E-mail ------------------------------------------------------------------------------

namespace {

// A time of the demo mail ("ddMMyyyyHHmmss"), days before the reference day.
QString Quando(const QDate& hoje, int diasAntes, int hora, int minuto)
{
    return hoje.addDays(-diasAntes).toString(u"ddMMyyyy"_s) +
           u"%1%2"_s.arg(hora, 2, 10, QLatin1Char('0')).arg(minuto, 2, 10, QLatin1Char('0')) +
           u"00"_s;
}

// The sender together with enfileirada finds the row again when the sending time is set, so two
// messages from one sender must not share a queue time.
struct Mensagem {
    email::MensagemEmail m;
    QString enfileirada; // "ddMMyyyyHHmmss"
    QString enviada;     // empty: still pending
};

} // namespace

// Files come before the transaction and are not undone with it: if a row fails, folders and
// attachment remain. When the caller already holds a transaction, as in the PostgreSQL run, this
// one opens inside it.
void EmailDemo(plat::BancoDados& bd, const QString& pasta, const QDate& hoje)
{
    // Absolute paths, because they are stored in the rows and must not depend on the directory the
    // reader is started from.
    const QString pastaEmail = QDir(pasta).absoluteFilePath(kPastaEmailDemo);
    const QString pastaAnexos = QDir(pasta).absoluteFilePath(kPastaAnexosDemo);
    for (const QString& p : {pastaEmail, pastaAnexos})
        if (!QDir().mkpath(p))
            throw plat::Erro(75, L("Não foi possível criar a pasta ") + p, L("Arquivo"));
    const QString anexo = QDir(pastaAnexos).filePath(kAnexoDemo);
    Grava(anexo, u"Resumo do plano mestre\r\nEntregas firmes das quatro famílias nas próximas oito "
                                "semanas.\r\n"_s.toUtf8());
    const QString ausente = QDir(pastaAnexos).filePath(kAnexoAusenteDemo);
    // An earlier run or a user may have left a file of this name; the pending message needs it to
    // be missing.
    QFile::remove(ausente);

    // Only the database type is set: SqlEnfileiraEmail and SqlDataHora take this context to write
    // their SQL for the connected engine.
    Contexto c;
    c.gTipoBanco = esquema::tipoBanco(esquema::motorDaConexao(bd.stringConexao()));
    plat::Transacao t(bd);
    bd.executa(L("INSERT INTO PARAMPIMPEMAIL (LOCALEMAIL, LOCALANEXO) VALUES (") + SqlTexto(pastaEmail, 250) + L(", ") +
               SqlTexto(pastaAnexos, 250) + L(")"));

    // She signs in like the other demo users; the compose form tells her she has no address.
    const QString senha = CifraSenha(QString::fromLatin1(kSenhaDemo), u"1"_s, u"KELMORVU"_s);
    bd.executa(L("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA, AMATR_STS_ATIVA, "
                 "AMATR_EMAIL, AMATR_ORGAO, AMATR_PRIORIDADE) VALUES (") +
               SqlTexto(kUsuarioSemEmailDemo, 15) + L(", ") + SqlTexto(u"Tereza Campos"_s) + L(", ") +
               SqlTexto(senha, 8) + L(", ") + SqlTexto(hoje.toString(u"yyyyMMdd"_s)) +
               L(", 'S', NULL, 'PCP', '01')"));

    // These match the addresses PreencheShell gives its users; a change on one side alone would
    // detach the messages from their users.
    const QString demo = L("demo@serraazul.example"), carlos = L("carlos.menezes@serraazul.example"),
                  marina = L("marina.duarte@serraazul.example"), paulo = L("paulo.ribeiro@serraazul.example");
    const QString nomeDemo = u"Planejador de Demonstração"_s;
    // All seven arguments are strings, so the compiler cannot catch a swap: sender, recipient,
    // copy, subject, text. Attachments are set by the caller afterwards.
    auto nova = [](const QString& de, const QString& deNome, const QString& para, const QString& paraNome,
                   const QString& copia, const QString& assunto, const QString& texto) {
        email::MensagemEmail m;
        m.de = de;
        m.deNome = deNome;
        m.para = para;
        m.paraNome = paraNome;
        m.copia = copia;
        m.assunto = assunto;
        m.mensagem = texto;
        return m;
    };
    QList<Mensagem> fila;
    // Sent by DEMO, with the attachment in the folder (quoted, as the compose form keeps it).
    Mensagem m1{nova(demo, nomeDemo, carlos, u"Carlos Menezes"_s, marina,
                     u"Plano mestre das próximas semanas"_s,
                     u"Carlos,\nsegue o resumo do plano mestre.\nConfira as compras dos rolamentos."_s),
                Quando(hoje, 3, 8, 30), Quando(hoje, 3, 8, 32)};
    m1.m.anexo1 = QLatin1Char('"') + anexo + QLatin1Char('"');
    fila << m1;
    // Pending from DEMO, its attachment no longer in the folder.
    Mensagem m2{nova(demo, nomeDemo, paulo, u"Paulo Ribeiro"_s, QString(),
                     u"Ocupação dos gargalos"_s,
                     u"Paulo,\no relatório de ocupação dos tornos segue em anexo."_s),
                Quando(hoje, 0, 9, 10), QString()};
    m2.m.anexo1 = QLatin1Char('"') + ausente + QLatin1Char('"');
    fila << m2;
    // Received by DEMO: one sent, one pending with DEMO in the copy list.
    fila << Mensagem{nova(paulo, u"Paulo Ribeiro"_s, demo, nomeDemo, QString(),
                          u"Compras atrasadas"_s,
                          u"As ordens de compra de chapas atrasaram uma semana."_s),
                     Quando(hoje, 2, 14, 5), Quando(hoje, 2, 14, 6)};
    fila << Mensagem{nova(marina, u"Marina Duarte"_s, carlos, u"Carlos Menezes"_s, demo,
                          u"Previsão de vendas"_s,
                          u"A previsão do semestre chegou; o arquivo está na pasta da demonstração."_s),
                     Quando(hoje, 0, 10, 45), QString()};
    // Between two other users: not DEMO's.
    fila << Mensagem{nova(carlos, u"Carlos Menezes"_s, marina, u"Marina Duarte"_s, QString(),
                          u"Cotação de rolamentos"_s, u"Marina, a cotação venceu ontem."_s),
                     Quando(hoje, 1, 16, 20), Quando(hoje, 1, 16, 21)};
    // Each message is queued as unsent, and a second statement adds the sending time where there
    // is one. The WHERE must format sender and queue time just as the insert does, or the update
    // finds no row and the message stays pending without an error.
    for (const Mensagem& m : fila) {
        bd.executa(email::SqlEnfileiraEmail(c, m.m, m.enfileirada));
        if (!m.enviada.isEmpty())
            bd.executa(L("UPDATE GRLAEVML SET DATAEFE = ") + SqlDataHora(c, m.enviada) + L(" WHERE DE = ") +
                       SqlTexto(m.m.de, email::kLargDe) + L(" AND DATAENVIO = ") + SqlDataHora(c, m.enfileirada));
    }
    t.confirma();
}

} // namespace qor::gerador
