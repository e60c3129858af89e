#include "mps/msv/frmMovMPSCda.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmBuscaItem.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "mps/msv/CamposMSV.h"
#include "mps/msv/ConsultasEncerramento.h"
#include "mps/msv/ConsultasMSV.h"
#include "mps/producao/frmGridAplicacao.h"
#include "platform/Erro.h"

#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>

namespace qor {

using namespace ModMSV;

namespace {

const QString kEntregaFinal = QStringLiteral("txtEntregaFinal");
const QString kFirme = QStringLiteral("chkFirme");
const QColor kVermelho(255, 0, 0);

enum Coluna { cCodigo1, cCodigo2, cCodigo3, cEntregas, cData, cQtd, cTotal, cColunas };

QString Dica(const char* caixa, const char* qual, const char* plural)
{
    return QStringLiteral("Informe o %1 %2. F2 - Consulta %3 no MSV. F3 - Consulta %3 na Expedição. F4 - Consulta %3")
        .arg(QString::fromUtf8(caixa), QString::fromUtf8(qual), QString::fromUtf8(plural));
}

// The final date: blank means today; a date, not before today.
Conferencia ConfereEntregaFinal(FormConsulta& f)
{
    QLineEdit* e = f.caixa(kEntregaFinal);
    const QString hoje = DataServidor(f.ctx()).toString(QStringLiteral("ddMMyyyy"));
    if (DigitosData(e).isEmpty()) {
        DefineDigitosData(e, hoje);
        return {};
    }
    if (const Conferencia r = ConfereData(e))
        return r;
    if (DataSql(DigitosData(e)) < DataSql(hoje))
        return Recusa{kMsgDataFinalMenor, e};
    return {};
}

// A group of the comparison as its row keeps it (the application only in its own layout).
Registro RegistroGrupo(const GrupoExpedicao& g, bool porProduto)
{
    Registro r;
    if (!porProduto)
        r.define(QStringLiteral("Aplicacao"), g.aplicacao);
    r.define(QStringLiteral("Produto"), g.produto);
    r.define(QStringLiteral("Descricao"), SemBrancosFim(g.descricao));
    r.define(QStringLiteral("Prevista"), g.prevista);
    r.define(QStringLiteral("Entregas"), g.entregas);
    r.define(QStringLiteral("Encomendado"), g.encomendado);
    r.define(QStringLiteral("Expedido"), g.expedido);
    return r;
}

// Writes a row of cells fitted to their texts (bold ones in the bold font), zero or less in red.
void EscreveLinha(Grade& g, const QStringList& celulas, bool negrito, double qtd, double total)
{
    g.adicionaLinha(celulas);
    const int r = g.linhas() - 1;
    const int alinhamentos[] = {AlinEsquerda, AlinEsquerda, AlinEsquerda, AlinDireita, AlinCentro, AlinDireita, AlinDireita};
    QFont fonte = g.font();
    fonte.setBold(negrito);
    for (int col = 0; col < cColunas; ++col) {
        if (!negrito && celulas[col].isEmpty())
            continue;
        const bool numero = col == cEntregas || col == cQtd || col == cTotal;
        AjustaCelula(g, fonte, r, col, alinhamentos[col], celulas[col] + (numero || negrito ? QStringLiteral(" ") : QString()));
        g.setNegrito(r, col, negrito);
    }
    if (qtd <= 0)
        g.setCorFundo(r, cQtd, kVermelho);
    if (total <= 0)
        g.setCorFundo(r, cTotal, kVermelho);
}

// A group row (bold) with the rows of its shipments; each row keeps its values.
void PreencheGrupo(Grade& g, const GrupoExpedicao& grupo, bool porProduto)
{
    QStringList celulas = porProduto ? QStringList{grupo.produto, SemBrancosFim(grupo.descricao), QString()}
                                     : QStringList{grupo.aplicacao, grupo.produto, SemBrancosFim(grupo.descricao)};
    celulas << NumeroTela(grupo.entregas, 0) << DataBarras(grupo.prevista) << NumeroTela(grupo.encomendado, 2)
            << NumeroTela(grupo.expedido, 2);
    EscreveLinha(g, celulas, true, grupo.encomendado, grupo.expedido);
    g.defineRegistro(g.linhas() - 1, RegistroGrupo(grupo, porProduto));
    if (porProduto)
        g.setLargura(cCodigo3, 0);
    for (const Expedicao& e : grupo.expedicoes) {
        QStringList linha(cColunas, QString());
        linha[cData] = DataBarras(e.data);
        linha[cQtd] = NumeroTela(e.quantidade, 2);
        linha[cTotal] = NumeroTela(e.acumulado, 2);
        EscreveLinha(g, linha, false, e.quantidade, e.acumulado);
        Registro r;
        r.define(QStringLiteral("Data"), e.data);
        r.define(QStringLiteral("Quantidade"), e.quantidade);
        r.define(QStringLiteral("Acumulado"), e.acumulado);
        g.defineRegistro(g.linhas() - 1, r);
    }
}

// "&Atualizar": the shipments of the listed groups recorded; each group keeps its outcome.
QString Atualiza(Contexto& c, QVector<Registro>& linhas)
{
    QVector<GrupoExpedicao> grupos;
    QVector<Registro*> deles;
    for (Registro& r : linhas) {
        if (!r.contem(QStringLiteral("Entregas")))
            continue;
        GrupoExpedicao g;
        g.aplicacao = r.texto(QStringLiteral("Aplicacao"));
        g.produto = r.texto(QStringLiteral("Produto"));
        g.prevista = r.texto(QStringLiteral("Prevista"));
        g.entregas = static_cast<int>(r.numero(QStringLiteral("Entregas")));
        g.encomendado = r.numero(QStringLiteral("Encomendado"));
        g.expedido = r.numero(QStringLiteral("Expedido"));
        grupos << g;
        deles << &r;
    }
    const QVector<ResultadoExpedicao> feito = RegistraExpedicoes(c, grupos);
    for (int i = 0; i < feito.size(); ++i)
        deles[i]->define(QStringLiteral("Resultado"), static_cast<int>(feito[i]));
    return {};
}

// The deliveries closed and altered (a count of none shows as nothing).
QString Contagens(const QVector<Registro>& linhas)
{
    int encerradas = 0, atualizadas = 0;
    for (const Registro& r : linhas) {
        if (!r.contem(QStringLiteral("Resultado")))
            continue;
        const auto feito = static_cast<ResultadoExpedicao>(r.valor(QStringLiteral("Resultado")).toInt());
        const int n = static_cast<int>(r.numero(QStringLiteral("Entregas")));
        if (feito == ResultadoExpedicao::Encerrada)
            encerradas += n;
        else if (feito == ResultadoExpedicao::Atualizada)
            atualizadas += n;
    }
    const auto conta = [](int n) { return n == 0 ? QString() : NumeroTela(n, 0); };
    return QStringLiteral("Entregas encerradas:") + conta(encerradas) + QStringLiteral(". Entregas atualizadas:") +
           conta(atualizadas) + QStringLiteral(".");
}

// A row of the print: a group (a blank line, then its codes and figures) or a shipment.
QStringList LinhasImpressas(const Registro& r, bool porProduto)
{
    const auto direita = [](const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); };
    QStringList linhas;
    QString l;
    if (r.vazio())
        return linhas;
    if (r.contem(QStringLiteral("Entregas"))) {
        linhas << QString();
        if (porProduto) {
            Coloca(l, 1, r.texto(QStringLiteral("Produto")));
            Coloca(l, 18, r.texto(QStringLiteral("Descricao")));
        } else {
            Coloca(l, 1, r.texto(QStringLiteral("Aplicacao")));
            Coloca(l, 17, r.texto(QStringLiteral("Produto")));
            Coloca(l, 34, r.texto(QStringLiteral("Descricao")));
        }
        Coloca(l, 101, direita(NumeroTela(r.numero(QStringLiteral("Entregas")), 0), 7));
        Coloca(l, 110, DataBarras(r.texto(QStringLiteral("Prevista"))));
        Coloca(l, 123, direita(NumeroTela(r.numero(QStringLiteral("Encomendado")), 2), 16));
        Coloca(l, 140, direita(NumeroTela(r.numero(QStringLiteral("Expedido")), 2), 16));
    } else {
        Coloca(l, 110, DataBarras(r.texto(QStringLiteral("Data"))));
        Coloca(l, 123, direita(NumeroTela(r.numero(QStringLiteral("Quantidade")), 2), 16));
        Coloca(l, 140, direita(NumeroTela(r.numero(QStringLiteral("Acumulado")), 2), 16));
    }
    linhas << l;
    return linhas;
}

} // namespace

frmMovMPSCda::frmMovMPSCda(Contexto& c, QWidget* pai)
    : FormConsulta(c, QStringLiteral("frmMovMPSCda"),
                   QStringLiteral("Atualiza entregas no Plano Mestre pelas NF-e Expedidas"), pai)
{
    DefinicaoConsulta d;
    d.filtros = {DataFiltro(kEntregaFinal, QStringLiteral("Entrega Final"),
                            QStringLiteral("Informe a data de entrega final. F2 - Consulta Calendário."))
                     .conferida(ConfereEntregaFinal)};
    QVector<FiltroConsulta> aplicacoes = FaixaDeCodigos({QStringLiteral("txtAplicacaoInicial"), QStringLiteral("txtAplicacaoFinal"),
                                 QStringLiteral("Aplicação"), kLargAplicacao, Dica("Código da Aplicação", "inicial", "Aplicações"),
                                 Dica("Código da Aplicação", "final", "Aplicações"),
                                 QStringLiteral("O Código da Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"),
                                 false,
                                 Fonte::lista(QStringLiteral("Selecione uma Aplicação"),
                                              [](Contexto& c) { return SqlAplicacoesEntregasAbertas(c); }),
                                 Fonte::lista(QStringLiteral("Selecione uma Aplicação"),
                                              [](Contexto& c) { return SqlAplicacoesExpedidas(c); })});
    QVector<FiltroConsulta> produtos = FaixaDeCodigos({QStringLiteral("txtProdutoInicial"), QStringLiteral("txtProdutoFinal"),
                                 QStringLiteral("Produto "), kLargProduto, Dica("código do Produto", "inicial", "Produtos"),
                                 Dica("código do Produto", "final", "Produtos"),
                                 QStringLiteral("Produto inicial deve ser menor ou igual a final."), false,
                                 Fonte::lista(QStringLiteral("Selecione um Produto"),
                                              [](Contexto& c) { return SqlProdutosEntregasAbertas(c); }),
                                 Fonte::lista(QStringLiteral("Selecione um Produto"),
                                              [](Contexto& c) { return SqlProdutosExpedidos(c); })});
    // F4: the application list (MSV kind ticked) and the item search "Com MSV".
    for (FiltroConsulta& f : aplicacoes)
        f.f4(Fonte::propria([](FormConsulta& f, QLineEdit* e) { AbreGridAplicacao(f.ctx(), e, TipoMSV); }));
    for (FiltroConsulta& f : produtos)
        f.f4(Fonte::propria([](FormConsulta& f, QLineEdit*) { AbreBuscaItem(f.ctx(), &f, true, {{ParMSV, 0}}); }));
    produtos.last().focoAposEnter(QStringLiteral("cmdConsultar"));
    d.filtros += aplicacoes + produtos;
    // Ticked: shipments matched by product only; the comparison shown keeps its layout until the next.
    d.grupos = {GrupoConsulta::marcas({}, {}, {{kFirme, QStringLiteral("Aplicação na Expedição difere da Aplicação no MSV"), true}},
                                      QString())
                    .semReconsulta()
                    .mantidaAoLimpar()};
    d.ordenaPeloCabecalho = false;
    d.dicaGrade = QStringLiteral("F2-Copia seleção");
    d.minimoExportacao = 3;
    d.relatorio.captionMenu = tituloMenu();
    d.relatorio.tituloDe = [this](const FormConsulta&) {
        return porProduto_ ? QStringLiteral("ENTREGAS DO PLANO MESTRE X NF-e EXPEDIDAS - APLICAÇÃO NA EXPEDIÇÃO "
                                            "DIFERE DA APLICAÇÃO NO MSV")
                           : QStringLiteral("ENTREGAS DO PLANO MESTRE X NF-e EXPEDIDAS ");
    };
    d.relatorio.linhaFiltro = [](const FormConsulta& f) {
        const ValoresFiltro v = f.valores();
        QString l;
        Coloca(l, 1, QStringLiteral("ENTREGA ATÉ: ") + DataBarras(v[kEntregaFinal]));
        Coloca(l, 33, QStringLiteral("APLICAÇÃO DE: ") + v[QStringLiteral("txtAplicacaoInicial")] + QStringLiteral(" ATÉ ") +
                          v[QStringLiteral("txtAplicacaoFinal")] + QLatin1Char(' '));
        Coloca(l, 91, QStringLiteral("PRODUTO DE: ") + v[QStringLiteral("txtProdutoInicial")] + QStringLiteral(" ATÉ ") +
                          v[QStringLiteral("txtProdutoFinal")]);
        return l;
    };
    d.relatorio.titulosDe = [this](const FormConsulta&) {
        QString t1, t2;
        Coloca(t1, 1, porProduto_ ? QStringLiteral("PRODUTO") : QStringLiteral("APLICAÇÃO"));
        if (!porProduto_)
            Coloca(t1, 17, QStringLiteral("PRODUTO"));
        Coloca(t1, 100, QStringLiteral("ENTREGAS"));
        Coloca(t1, 110, QStringLiteral("DATA"));
        Coloca(t1, 123, QStringLiteral("QTD. ENCOMENDADA"));
        Coloca(t1, 142, QStringLiteral("TOTAL EXPEDIDO"));
        Coloca(t2, 110, QStringLiteral("DATA EXP."));
        Coloca(t2, 126, QStringLiteral("QTD. EXPEDIDA"));
        Coloca(t2, 151, QStringLiteral("SALDO"));
        return QStringList{t1, t2};
    };
    d.relatorio.primeiraLinha = 2;
    d.relatorio.reserva = 3;
    d.relatorio.linhas = [this](const FormConsulta& f, int linha) { return LinhasImpressas(f.registro(linha), porProduto_); };
    d.acoes = {AcaoConsulta::escrita(QStringLiteral("cmdAtualiza"), QStringLiteral("&Atualizar"),
                                     QStringLiteral("Atualiza as entregas pelas NF-e expedidas"), Atualiza)
                   .sobre(AcaoConsulta::Alcance::Listadas)
                   .perguntando(QStringLiteral("Deseja prosseguir com a atualização das entregas ? \n\r "))
                   .recusandoSemLinhas(QStringLiteral("Não há entregas a encerrar."))
                   .informando(Contagens)};
    declara(std::move(d));
    txtEntregaFinal = caixa(kEntregaFinal);
    txtAplicacaoInicial = caixa(QStringLiteral("txtAplicacaoInicial"));
    txtAplicacaoFinal = caixa(QStringLiteral("txtAplicacaoFinal"));
    txtProdutoInicial = caixa(QStringLiteral("txtProdutoInicial"));
    txtProdutoFinal = caixa(QStringLiteral("txtProdutoFinal"));
    chkFirme = qobject_cast<QCheckBox*>(marca(kFirme));
    cmdAtualiza = acao(QStringLiteral("cmdAtualiza"));
    grdconsulta()->setLinhasFixas(2);
}

void frmMovMPSCda::executaConsulta()
{
    Contexto& c = ctx();
    Grade& g = *grdconsulta();
    porProduto_ = marcado(kFirme);
    g.setEnabled(false);
    g.hide();
    g.setLinhasFixas(1);
    g.setColunas(cColunas);
    g.setLinhas(2);
    g.limpaTextos();
    OcultaColunas(g, cColunas);
    const QStringList cab = (porProduto_ ? QStringList{QStringLiteral("Produto"), QStringLiteral("Descrição"), QString()}
                                         : QStringList{QStringLiteral("Aplicação"), QStringLiteral("Produto"),
                                                       QStringLiteral("Descrição")}) +
                            QStringList{QStringLiteral("N° de Entregas"), QStringLiteral("Entrega"),
                                        QStringLiteral("Qtd. Encomendada"), QStringLiteral("Total Expedido")};
    const QStringList cab1{QString(), QString(), QString(), QString(), QStringLiteral("Saída"),
                           QStringLiteral("Qtd. Expedida"), QStringLiteral("Saldo")};
    for (int col = 0; col < cColunas; ++col) {
        const int alin = col <= cCodigo3 ? AlinEsquerda : col == cData ? AlinCentro : AlinDireitaTopo;
        for (int l = 0; l < 2; ++l) {
            const QString& t = (l == 0 ? cab : cab1)[col];
            g.setTexto(l, col, t);
            if (!t.isEmpty())
                AjustaCelula(g, l, col, alin, t);
        }
    }
    FiltroExpedicao f;
    const ValoresFiltro v = valores();
    f.porProduto = porProduto_;
    f.entregaFinal = v[kEntregaFinal];
    f.aplicacaoInicial = v[QStringLiteral("txtAplicacaoInicial")];
    f.aplicacaoFinal = v[QStringLiteral("txtAplicacaoFinal")];
    f.produtoInicial = v[QStringLiteral("txtProdutoInicial")];
    f.produtoFinal = v[QStringLiteral("txtProdutoFinal")];
    bool grupos = false;
    std::optional<plat::Erro> excedeu;
    try {
        LeGruposExpedicao(c, f, [&](const GrupoExpedicao& grupo) {
            PreencheGrupo(g, grupo, porProduto_);
            grupos = true;
        });
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroCapacidade)
            throw;
        excedeu = e;
    }
    if (!grupos && !excedeu) {
        g.adicionaLinha();
        g.setTexto(2, 0, kSemMovimento);
        AjustaCelula(g, 2, 0, AlinEsquerda, kSemMovimento);
    }
    // Two fixed rows; the description takes the slack or gives up an excess when it can (in
    // the product layout the third column has no heading and stays hidden).
    g.show();
    if (layout())
        layout()->activate();
    g.setLinhasFixas(2);
    g.setColunasFixas(0);
    int soma = 0;
    for (int col = 0; col < cColunas; ++col)
        soma += g.largura(col);
    const int util = g.larguraTwips() - 400;
    const int descricao = porProduto_ ? cCodigo2 : cCodigo3;
    if (soma < util)
        g.setLargura(descricao, g.largura(descricao) + util - soma);
    else if (soma > util && g.largura(descricao) - (soma - util) > 0)
        g.setLargura(descricao, g.largura(descricao) - (soma - util));
    mostraGrade(g);
    g.setLinhasFixas(2);
    if (g.linhas() > 2)
        g.setCelulaAtual(2, 0);
    defineListou(grupos);
    if (excedeu)
        trataErro(*excedeu);
}

} // namespace qor
