// The entry-form frame: a field's check and its failure flag, and the one write path of the
// buttons (checks first, the boxes after the write, a lock or a named error as a warning).

#include "support/Fixture.h"

#include "common/base/Falha.h"
#include "common/quadro/FormEntrada.h"
#include "platform/Erro.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class frmTstEntrada : public FormEntrada {
public:
    explicit frmTstEntrada(Contexto& c) : FormEntrada(c, QStringLiteral("frmTstEntrada"), QStringLiteral("Entrada"))
    {
        txtCodigo = new QLineEdit(this);
        txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
        cmdIncluir = adicionaBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), QStringLiteral("Incluir."));
        linhaEntrada({QStringLiteral("Código"), txtCodigo});
        entrada(txtCodigo, QStringLiteral("Informe o código."), [this] {
            if (txtCodigo->text() == QStringLiteral("ERRO"))
                throw plat::Erro(plat::ErroSemRegistroAtual, QStringLiteral("sem registro"));
            return txtCodigo->text().isEmpty() ? recusa(txtCodigo, QStringLiteral("Código em branco")) : true;
        });
    }
    using FormEntrada::grava;
    QLineEdit* txtCodigo;
    QPushButton* cmdIncluir;
};

} // namespace

TEST(FormEntrada, ChecaAntesDeGravarEMostraOsAvisosDepois)
{
    QOR_SO_SQLITE();
    BancoTeste b;
    const plat::Erro bloqueio(plat::ErroRegistroBloqueado, QStringLiteral("bloqueado"));
    const plat::Erro duplicada(plat::ErroChaveDuplicada, QStringLiteral("duplicada"));
    struct Caso {
        const char* nome;
        const char* codigo;
        const plat::Erro* erro;  // thrown by the write
        const char* recusa;      // the write's refusal message
        bool falhaRegistrada;    // the write records a failure first
        Gravacao esperado;
        QStringList caixas;
        bool escreveu;
    };
    const Caso casos[] = {
        {"campo recusado", "", nullptr, "", false, Gravacao::Invalida, {S("Código em branco")}, false},
        {"erro do banco na checagem", "ERRO", nullptr, "", false, Gravacao::Invalida, {}, false},
        {"gravada", "A1", nullptr, "", false, Gravacao::Feita, {}, true},
        {"falha e recusa, nessa ordem", "A1", nullptr, "Recusada", true, Gravacao::Feita,
         {S("Falha da biblioteca"), S("Recusada")}, true},
        {"registro bloqueado", "A1", &bloqueio, "", true, Gravacao::Impedida,
         {S("Falha da biblioteca"), kMsgRegistroBloqueado}, true},
        {"erro nomeado pela tela", "A1", &duplicada, "", false, Gravacao::Impedida, {S("Chave já usada")}, true},
    };
    for (const Caso& k : casos) {
        MensagensGravadas msgs;
        frmTstEntrada f(b.ctx());
        f.txtCodigo->setText(S(k.codigo));
        bool escreveu = false;
        bool limparNaEscrita = false;
        const Gravacao g = f.grava(
            [&](Contexto& c) {
                escreveu = true;
                limparNaEscrita = f.cmdLimpar()->isEnabled() || f.cmdFim()->isEnabled();
                if (k.falhaRegistrada)
                    c.falhas.registraAviso(S("Falha da biblioteca"));
                if (k.erro)
                    throw *k.erro;
                return S(k.recusa);
            },
            [](const plat::Erro& e) { return e.numero() == plat::ErroChaveDuplicada ? S("Chave já usada") : QString(); });
        EXPECT_EQ(g, k.esperado) << k.nome;
        EXPECT_EQ(escreveu, k.escreveu) << k.nome;
        EXPECT_EQ(msgs.textos(), k.caixas) << k.nome;
        EXPECT_FALSE(limparNaEscrita) << k.nome << ": \"&Limpar\"/\"&Voltar\" are locked while the write runs";
        EXPECT_TRUE(f.cmdLimpar()->isEnabled() && f.cmdFim()->isEnabled()) << k.nome;
        EXPECT_EQ(f.falhou(f.txtCodigo), k.codigo == std::string()) << k.nome;
        EXPECT_TRUE(b.ctx().falhas.vazia()) << k.nome;
    }
}
