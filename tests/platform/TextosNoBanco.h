#pragma once
// The hostile texts against a connection, on any engine: through the literal builder they
// are always plain data and match nothing; written raw into a statement or bound as a value
// they are refused before anything is sent when the driver cannot carry them, and otherwise
// stored and read back unchanged.

#include "support/TextosHostis.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

inline void VerificaTextosHostis(plat::BancoDados& bd)
{
    bd.executa(u"CREATE TABLE HOSTIL_CHAVE (EMPRESA CHAR(2), CODIGO CHAR(20))"_s);
    bd.executa(u"CREATE TABLE HOSTIL_VALOR (VALOR VARCHAR(1200))"_s);
    bd.executa(u"INSERT INTO HOSTIL_CHAVE VALUES ('01', 'A'), ('02', 'B')"_s);
    const auto conta = [&](const QString& tabela) {
        auto rs = bd.consulta(u"SELECT COUNT(*) FROM "_s + tabela);
        return rs.campo(0).toInt();
    };

    for (const TextoHostil& h : TextosHostis()) {
        SCOPED_TRACE(h.nome);
        // Through the literal builder: data, whatever the driver.
        EXPECT_EQ(bd.executa(u"DELETE FROM HOSTIL_CHAVE WHERE EMPRESA = '01' AND CODIGO = "_s +
                             SqlTexto(h.texto, 20)),
                  0);
        {
            auto rs = bd.consulta(u"SELECT COUNT(*) FROM HOSTIL_CHAVE WHERE EMPRESA = '01' AND CODIGO = "_s +
                                  SqlTexto(h.texto));
            EXPECT_EQ(rs.campo(0).toInt(), 0);
        }
        EXPECT_EQ(conta(u"HOSTIL_CHAVE"_s), 2);

        // Raw, with its apostrophes doubled: only the driver can still cut it.
        QString escapado = h.texto;
        escapado.replace(QLatin1Char('\''), u"''"_s);
        const QString cru = u"DELETE FROM HOSTIL_CHAVE WHERE EMPRESA = '01' AND CODIGO = '"_s + escapado +
                            QLatin1Char('\'');
        const bool recusado = h.invalido || (h.foraBmp && !bd.aceitaForaBmp());
        const long long antes = bd.comandosEnviados();
        if (recusado) {
            try {
                bd.executa(cru);
                ADD_FAILURE() << "not refused";
            } catch (const plat::Erro& e) {
                EXPECT_EQ(e.numero(), plat::ErroTextoRecusado) << e.what();
            }
            EXPECT_THROW((void)bd.consulta(cru), plat::Erro);
            EXPECT_THROW((void)bd.preparar(cru), plat::Erro);
            EXPECT_EQ(bd.comandosEnviados(), antes); // nothing sent
        } else {
            EXPECT_EQ(bd.executa(cru), 0);
        }
        EXPECT_EQ(conta(u"HOSTIL_CHAVE"_s), 2);

        // Bound as a value.
        plat::Comando ins = bd.preparar(u"INSERT INTO HOSTIL_VALOR (VALOR) VALUES (?)"_s);
        if (recusado) {
            EXPECT_THROW(ins.liga(0, h.texto).executa(), plat::Erro);
            EXPECT_EQ(conta(u"HOSTIL_VALOR"_s), 0);
        } else {
            ASSERT_EQ(ins.liga(0, h.texto).executa(), 1);
            auto rs = bd.consulta(u"SELECT VALOR FROM HOSTIL_VALOR"_s);
            EXPECT_EQ(rs.texto(0), h.texto);
            bd.executa(u"DELETE FROM HOSTIL_VALOR"_s);
        }
    }
}

} // namespace qor::teste
