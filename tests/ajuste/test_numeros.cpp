// The numbers of every window after its query on the demo plant: labels, boxes, charts, the
// report its print button prints and the message boxes on the way write them as the screens
// write numbers, and each grid column keeps one format.

#include "telas_apoio/AjusteNumeros.h"
#include "telas_apoio/Telas.h"

#include "common/quadro/FormBase.h"
#include "common/quadro/Grade.h"
#include "platform/Impressora.h"
#include "support/Golden.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::telas;

namespace {

// Forms whose grid rows of different kinds write one column's numbers in formats of their own:
// an order's quantity whole beside a child order's with decimals (3.3.3.5), a percentage row's
// "0" and "100" under quantities (3.3.4.1), a month's percentage "0" when nothing was planned
// (3.3.4.6).
const QStringList kFormatoPorTipoDeLinha{u"frmMovSFCPxd"_s, u"frmMovSFCRps"_s,
                                         u"frmMovSFCPod"_s};

} // namespace

TEST(Numeros, CadaJanelaAposAConsultaEscreveSeusNumerosNumFormatoPorColuna)
{
    static PlantaDemo planta;
    CaixasRespondidas caixas;
    QTemporaryDir pasta;
    const QString pdf = QDir(pasta.path()).filePath(u"relatorio.pdf"_s);
    int orientacao = plat::Paisagem;
    auto impressora = plat::defineRespondedorImpressao([&](plat::EscolhaImpressao& e) {
        e.orientacao = orientacao;
        e.arquivoPdf = pdf;
        return true;
    });
    teste::RelatoriosGravados relatorios;
    QStringList falhas;
    auto confere = [&](const QString& onde, QWidget* w) {
        QStringList x = ProblemasDeNumeros(w);
        if (!kFormatoPorTipoDeLinha.contains(w->objectName()))
            x << ColunasDeFormatoMisto(w);
        for (const QString& linha : x)
            falhas << onde + u": "_s + linha;
    };
    CadaFormConsultado(planta, [&](const FormConsultado& fc) {
        confere(fc.onde(), fc.form);
        if (!fc.consultou)
            return;
        auto* imprimir = fc.form->findChild<QPushButton*>(u"cmdImprimir"_s);
        const qsizetype antes = relatorios.textos().size();
        // In the report's own orientation: the other one is refused.
        for (const int o : {plat::Paisagem, plat::Retrato}) {
            if (!imprimir || !imprimir->isVisible() || !imprimir->isEnabled() || relatorios.textos().size() > antes)
                break;
            orientacao = o;
            imprimir->click();
            Processa(5);
        }
        for (const QString& r : relatorios.textos().mid(antes))
            for (const QString& linha : r.split(QLatin1Char('\n')))
                falhas << NumerosForaDoFormato(fc.onde() + u" report"_s, linha);
    });
    CadaJanelaAvulsa(planta, [&](const QString& nome, QWidget* w) {
        if (!w) {
            falhas << nome + u": did not open"_s;
            return;
        }
        confere(nome, w);
    });
    // The boxes the windows showed on the way.
    for (const QString& t : caixas.textos)
        falhas << NumerosForaDoFormato(u"message box"_s, t);
    plat::defineRespondedorImpressao(impressora);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
}

TEST(Numeros, ONumeroForaDoFormatoEOQueNaoENumero)
{
    struct Caso {
        const char* texto;
        QStringList fora;
    };
    const Caso casos[] = {
        {"15000.0", {"15000.0"}},
        {"PA-00006 - 111.76 %", {"111.76"}},
        {"Total 1,464.00 horas", {"1,464.00"}},
        {"1500.000", {"1500.000"}},
        {"Demanda 1.464,00; Capacidade 729; 12,5%", {}},
        {"150.000", {}},
        {"3.3.4.1-. Resumo por Período 25/12/2026 08:00", {}},
        {"PA-00006 OP 0000000003 Versão 2.4 Rev. 4", {}},
        {"Total: 15,00.", {}},
    };
    for (const Caso& c : casos) {
        QStringList achados;
        for (const QString& x : NumerosForaDoFormato(QString(), QString::fromUtf8(c.texto)))
            achados << x.section(QLatin1Char('"'), 1, 1);
        EXPECT_EQ(achados, c.fora) << c.texto;
    }
}

TEST(Numeros, UmaColunaDeNumerosComDuasQuantidadesDeDecimais)
{
    // Per column: "7" beside "15,00" is two formats; texts, blanks and one format are not.
    const QStringList colunas[] = {{"7", "15,00", "1.464,00"}, {"0", "0,00", ""}, {"1.464,00", "7,50", "", "Total"},
                                   {"100", "7", "1.464"}, {"12,5 %", "3,25 %", "0,00 %"}};
    Grade g;
    g.setLinhasFixas(1);
    g.setLinhas(5);
    g.setColunas(5);
    for (int c = 0; c < 5; ++c) {
        g.setTexto(0, c, u"C%1"_s.arg(c));
        for (int l = 0; l < colunas[c].size(); ++l)
            g.setTexto(l + 1, c, colunas[c][l]);
    }
    g.show();
    const QStringList r = ColunasDeFormatoMisto(&g);
    ASSERT_EQ(r.size(), 3) << r.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r[0].contains(QLatin1String("column 0 \"C0\" mixes \"7\" and \"15,00\""))) << r[0].toStdString();
    EXPECT_TRUE(r[1].contains(QLatin1String("column 1 \"C1\""))) << r[1].toStdString();
    EXPECT_TRUE(r[2].contains(QLatin1String("column 4 \"C4\""))) << r[2].toStdString();
}
