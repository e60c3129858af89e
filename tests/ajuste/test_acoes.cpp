// The buttons of every window after each of its declared writes, on the demo plant: an action
// always at hand ("&Gerar plano para simulação", "&Gera OP") is enabled again with "&Consultar",
// and "&Imprimir" and "&Gera Arq." follow the list read again after the write, or wait for the
// next query when the write does not read it again (the rows shown may no longer be what is
// stored). Each write runs as its button runs it, with its checks and question passed and its
// domain call replaced by one that writes nothing, so that every declared write runs and the
// plant stays as it was.

#include "telas_apoio/Telas.h"

#include "common/quadro/FormConsulta.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::telas;

namespace {

struct Escritas {
    QStringList feitas; // "window: action"
    QStringList falhas;
};

// Runs each declared write of the window whose button is enabled (a write a field check releases
// is released first) and checks the buttons after it.
void ConfereEscritas(const QString& onde, QWidget* w, Escritas& r)
{
    auto* f = qobject_cast<FormConsulta*>(w);
    if (!f || !f->definicao())
        return;
    // The declaration is the window's own: its writes are changed in place for the run.
    QVector<AcaoConsulta>& acoes = const_cast<DefinicaoConsulta*>(f->definicao())->acoes;
    for (AcaoConsulta& a : acoes) {
        if (!a.executa || a.desligada)
            continue;
        if (a.quando == AcaoConsulta::Quando::Liberada)
            f->liberaAcao(a.nome, true);
        QPushButton* botao = f->acao(a.nome);
        if (!botao || !botao->isEnabled())
            continue;
        auto chamadas = std::make_shared<int>(0);
        a.checa = [](FormConsulta&) { return true; };
        a.pergunta.clear();
        a.perguntaDe = {};
        a.perguntaFeita = {};
        a.mensagemSemLinhas.clear();
        a.informe = {};
        a.executa = [chamadas](Contexto&, QVector<Registro>&) {
            ++*chamadas;
            return QString();
        };
        const QString acao = onde + u": "_s + botao->text();
        f->executaAcao(a.nome);
        Processa();
        if (*chamadas != 1) {
            r.falhas << acao + u": the write did not run"_s;
            continue;
        }
        r.feitas << acao;
        const bool consultar = f->cmdConsultar()->isEnabled();
        for (const AcaoConsulta& o : std::as_const(acoes))
            if (o.quando == AcaoConsulta::Quando::Sempre && !o.desligada && f->acao(o.nome) &&
                f->acao(o.nome)->isEnabled() != consultar)
                r.falhas << acao + u": \""_s + o.legenda + (consultar ? u"\" disabled"_s : u"\" enabled"_s) +
                                u" while \"&Consultar\" is "_s + (consultar ? u"enabled"_s : u"disabled"_s);
        const bool dados = a.recarrega && f->listou();
        for (QPushButton* b : {f->cmdImprimir(), f->cmdGeraArq()}) {
            if (b->isHidden() || (b == f->cmdImprimir() && f->definicao()->impressaoPendente))
                continue;
            if (b->isEnabled() != dados)
                r.falhas << acao + u": \""_s + b->text() + (dados ? u"\" disabled"_s : u"\" enabled"_s) +
                                (a.recarrega ? u" after the list was read again"_s
                                             : u" though the list was not read again"_s);
        }
    }
}

} // namespace

TEST(Acoes, DepoisDeCadaEscritaOsBotoesSeguemSuasRegras)
{
    static PlantaDemo planta;
    CaixasRespondidas caixas;
    Escritas r;
    CadaFormConsultado(planta, [&](const FormConsultado& fc) { ConfereEscritas(fc.onde(), fc.form, r); }, true);
    CadaJanelaAvulsa(planta, [&](const QString& nome, QWidget* w) {
        if (w)
            ConfereEscritas(nome, w, r);
    });
    // The check saw the writes it is about: the simulation's generation and the order list's
    // deletion under "&Gera OP".
    const QString feitas = r.feitas.join(QLatin1Char('\n'));
    EXPECT_TRUE(feitas.contains(u"frmMovMPSAds: &Gerar plano para simulação"_s)) << feitas.toStdString();
    EXPECT_TRUE(feitas.contains(u"frmMovMPSOpsf: &Excluir"_s)) << feitas.toStdString();
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(QLatin1Char('\n')).toStdString() << "\nwrites run:\n"
                                    << feitas.toStdString();
}
