// The window kit as later windows use it: the change state of each window
// with the save question and the close check, the toolbar by keys, the error
// box, windows opened by name (the menu's copy and modal copies of their
// own), the grid filled from a result set, and the wait window that keeps
// other windows from taking input while long work runs.
#include "AmbienteTeste.h"
#include "JanelaTeste.h"
#include "data/Recordset.h"
#include "kit/BarraFerramentasZuq.h"
#include "kit/JanelaZuq.h"
#include "kit/PreencheGrade.h"
#include "kit/sysfrmAguarde.h"
#include "kit/sysfrmPeriodo.h"
#include "util/Moeda.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zuq;
using namespace zuq::JanelaTeste;

namespace {

// A registry-like window: typing marks it changed; its save can be made to
// fail, as a save stopped by a validation message does.
class JanelaExemplo : public JanelaZuq {
 public:
  JanelaExemplo(ContextoSistema& ctx, JanelaPrincipal* principal, const QString& nome)
      : JanelaZuq(ctx, principal, nome, QStringLiteral("Cadastro de ") + nome) {
    criaBarra({QStringLiteral("novo"), QStringLiteral("salvar"), QStringLiteral("sair")});
    barra()->segueEstado(QStringLiteral("salvar"), alteracao());
    txtDesc = new QLineEdit(this);
    connect(txtDesc, &QLineEdit::textEdited, this, [this] { alteracao().marca(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra());
    l->addWidget(txtDesc);
  }
  bool Gravar() override {
    ++gravacoes;
    if (!gravaBem) return false;
    alteracao().limpa();
    return true;
  }
  void botaoBarra(const QString& chave) override {
    chaves << chave;
    if (chave == QLatin1String("salvar")) Gravar();
    JanelaZuq::botaoBarra(chave);
  }
  QLineEdit* txtDesc;
  int gravacoes = 0;
  bool gravaBem = true;
  QStringList chaves;
};

}  // namespace

class TstJanelaZuq : public QObject {
  Q_OBJECT
 private slots:
  void cadaJanelaTemSeuEstado();
  void fechamentoRecusadoEnquantoNaoGrava_data();
  void fechamentoRecusadoEnquantoNaoGrava();
  void barraPorChaves();
  void caixaDeErro();
  void modalComACopiaDoMenuAberta();
  void gradeDeUmResultado();
  void aguardeImpedeEntradaNasOutras();
};

// Two windows with pending changes: saving one leaves the other's changes
// asked about, never dropped.
void TstJanelaZuq::cadaJanelaTemSeuEstado() {
  AmbienteTeste amb;
  QVERIFY(amb.inicia());
  PrincipalTeste principal(*amb.ctx);
  JanelaExemplo a(*amb.ctx, &principal, QStringLiteral("Categorias"));
  JanelaExemplo b(*amb.ctx, &principal, QStringLiteral("Despesas"));
  QVERIFY(abre(a));
  QVERIFY(abre(b));
  QVERIFY(!acaoDaBarra(a, QStringLiteral("salvar"))->isEnabled());
  digita(a.txtDesc, QStringLiteral("Luz"));
  digita(b.txtDesc, QStringLiteral("Água"));
  QVERIFY(acaoDaBarra(a, QStringLiteral("salvar"))->isEnabled());

  QVERIFY(clicaBotaoBarra(a, QStringLiteral("salvar")));
  QCOMPARE(a.gravacoes, 1);
  QVERIFY(!a.alteracao().alterou());
  QVERIFY(!acaoDaBarra(a, QStringLiteral("salvar"))->isEnabled());
  QVERIFY(b.alteracao().alterou());
  QVERIFY(acaoDaBarra(b, QStringLiteral("salvar"))->isEnabled());

  // The saved one closes without a question; the other still asks.
  QVERIFY(a.close());
  QVERIFY(amb.mensagens.registros().isEmpty());
  amb.mensagens.responde(RespostaMensagem::Nao);
  QVERIFY(clicaBotaoBarra(b, QStringLiteral("sair")));
  QCOMPARE(amb.mensagens.textos(), QStringList{"Deseja salvar as alterações ?"});
  QCOMPARE(amb.mensagens.ultimo().titulo, QStringLiteral("Cadastro de Despesas"));
  QVERIFY(!b.isVisible());
  QCOMPARE(b.gravacoes, 0);
}

void TstJanelaZuq::fechamentoRecusadoEnquantoNaoGrava_data() {
  QTest::addColumn<int>("resposta");
  QTest::addColumn<bool>("gravaBem");
  QTest::addColumn<bool>("fechou");
  QTest::addColumn<int>("gravacoes");
  QTest::newRow("sim, gravou") << int(RespostaMensagem::Sim) << true << true << 1;
  QTest::newRow("sim, gravação parou") << int(RespostaMensagem::Sim) << false << false << 1;
  QTest::newRow("não") << int(RespostaMensagem::Nao) << false << true << 0;
}

void TstJanelaZuq::fechamentoRecusadoEnquantoNaoGrava() {
  QFETCH(int, resposta);
  QFETCH(bool, gravaBem);
  QFETCH(bool, fechou);
  QFETCH(int, gravacoes);
  AmbienteTeste amb;
  QVERIFY(amb.inicia());
  JanelaExemplo j(*amb.ctx, nullptr, QStringLiteral("Categorias"));
  j.gravaBem = gravaBem;
  QVERIFY(abre(j));
  digita(j.txtDesc, QStringLiteral("D'Ávila"));
  amb.mensagens.responde(RespostaMensagem(resposta));
  QCOMPARE(j.close(), fechou);
  QCOMPARE(j.isVisible(), !fechou);
  QCOMPARE(j.gravacoes, gravacoes);
  QCOMPARE(j.alteracao().alterou(), !fechou);
  QCOMPARE(amb.mensagens.ultimo().icone, IconeMensagem::Critico);
}

void TstJanelaZuq::barraPorChaves() {
  AmbienteTeste amb;
  QVERIFY(amb.inicia());
  JanelaExemplo j(*amb.ctx, nullptr, QStringLiteral("Categorias"));
  QCOMPARE(j.barra()->objectName(), QStringLiteral("tbrCadastro"));
  QStringList dicas;
  for (QAction* a : j.barra()->actions()) {
    dicas << a->toolTip();
    QVERIFY(!a->icon().isNull());
  }
  QCOMPARE(dicas, (QStringList{"Novo", "Salvar", "Sair"}));
  QVERIFY(abre(j));
  QVERIFY(clicaBotaoBarra(j, QStringLiteral("novo")));
  QCOMPARE(j.chaves, QStringList{"novo"});
  // A tooltip of its own and a picture of another key.
  QAction* a = j.barra()->adiciona(QStringLiteral("exporta"),
                                   QStringLiteral("Faz Backup do mês selecionado (arquivo XML)"));
  QCOMPARE(a->data().toString(), QStringLiteral("exporta"));
  QCOMPARE(j.barra()->acao(QStringLiteral("exporta")), a);
  gravaPng(j, QStringLiteral("janelazuq-barra"));
}

void TstJanelaZuq::caixaDeErro() {
  AmbienteTeste amb;
  QVERIFY(amb.inicia());
  JanelaExemplo j(*amb.ctx, nullptr, QStringLiteral("frmCadCategoria"));
  j.setWindowTitle(QStringLiteral("Cadastro de Categorias"));
  j.mostraErro(QStringLiteral("Gravar"), 3021, QStringLiteral("Nenhum registro atual."));
  QCOMPARE(
      amb.mensagens.textos(),
      QStringList{"Cadastro de Categorias [frmCadCategoria-Gravar]\n3021Nenhum registro atual."});
  QCOMPARE(amb.mensagens.ultimo().icone, IconeMensagem::Critico);
}

// The fuel ledger opens the installment generator prefilled while the menu's
// copy may be open: the modal copy is a window of its own.
void TstJanelaZuq::modalComACopiaDoMenuAberta() {
  AmbienteTeste amb;
  QVERIFY(amb.inicia());
  PrincipalTeste principal(*amb.ctx);
  QVERIFY(principal.abreJanela(QStringLiteral("sysfrmPeriodo")));
  auto* doMenu = qobject_cast<sysfrmPeriodo*>(principal.janelas.janelaAberta("sysfrmPeriodo"));
  QVERIFY(doMenu);
  QCOMPARE(doMenu->dtDataIni->displayFormat(), QStringLiteral("MM/yyyy"));
  // The same name again brings the same copy.
  QVERIFY(principal.abreJanela(QStringLiteral("SYSFRMPERIODO")));
  QCOMPARE(principal.janelas.janelasAbertas().size(), 1);

  QWidget dono;
  QVERIFY(abre(dono));
  sysfrmPeriodo* modal = nullptr;
  aoAbrirModal(this, [&](QWidget& w) {
    modal = qobject_cast<sysfrmPeriodo*>(&w);
    QVERIFY(modal);
    QVERIFY(modal != doMenu);
    QCOMPARE(modal->dtDataIni->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(modal->windowModality(), Qt::ApplicationModal);
    // Escape and closing do nothing: only "Ok" leaves.
    QTest::keyClick(modal, Qt::Key_Escape);
    modal->close();
    processa();
    QVERIFY(modal->isVisible());
    modal->dtDataIni->setDate(QDate(2026, 11, 1));
    gravaPng(*modal, QStringLiteral("sysfrmPeriodo"));
    clica(modal->cmdOk);
  });
  QVariantMap datas;
  const int r = principal.abreModal(QStringLiteral("sysfrmPeriodo"),
                                    {{QStringLiteral("Formato"), QStringLiteral("dd/MM/yyyy")}},
                                    &dono, &datas);
  QCOMPARE(r, 1);
  QCOMPARE(datas.value("DataIni").toString(), QStringLiteral("01/11/2026"));
  QCOMPARE(datas.value("DataFim").toString(), QStringLiteral("13/12/2026"));
  // The menu's copy is still there, as it was.
  QCOMPARE(principal.janelas.janelaAberta("sysfrmPeriodo"), doMenu);
  QVERIFY(doMenu->isVisible());
  QCOMPARE(doMenu->dataInicial(), QString());
  QCOMPARE(principal.abreModal(QStringLiteral("frmNaoExiste"), {}, &dono), -1);
}

void TstJanelaZuq::gradeDeUmResultado() {
  const QList<ColunaRecordset> colunas = {{QStringLiteral("Descricao")},
                                          {QStringLiteral("ValorTexto")},
                                          {QStringLiteral("ValorNumero"), TipoColuna::Double},
                                          {QStringLiteral("DataPgto"), TipoColuna::Data},
                                          {QStringLiteral("DiaVenc"), TipoColuna::Inteiro},
                                          {QStringLiteral("Ativo"), TipoColuna::Booleano}};
  const QVariant nulo;
  Recordset rs(colunas, {QStringLiteral("Luz D'Ávila"), QStringLiteral("1.234,5"), 12.3,
                         QDateTime(QDate(2026, 3, 1), {}), 46082, true, QStringLiteral("Água"),
                         QStringLiteral("-1234.50"), nulo, nulo, 0, false});
  PlanilhaZuq grade;
  grade.defineColunas(6);
  grade.defineTipoNumero(3, -1, 2, -1e9, 1e9);
  const int n = preencheGrade(grade, rs,
                              {{1, QStringLiteral("Descricao")},
                               {2, QStringLiteral("ValorTexto"), ColunaGrade::Forma::Moeda},
                               {3, QStringLiteral("ValorNumero"), ColunaGrade::Forma::Moeda},
                               {4, QStringLiteral("DataPgto"), ColunaGrade::Forma::Data},
                               {5, QStringLiteral("DiaVenc"), ColunaGrade::Forma::DiaSerial},
                               {6, QStringLiteral("Ativo"), ColunaGrade::Forma::Caixa}});
  QCOMPARE(n, 2);
  QCOMPARE(grade.MaxRows(), 2);
  const QStringList linha1 = {grade.texto(1, 1), grade.texto(2, 1), grade.texto(3, 1),
                              grade.texto(4, 1), grade.texto(5, 1), grade.texto(6, 1)};
  QCOMPARE(linha1,
           (QStringList{"Luz D'Ávila", "1.234,50", "12,30", "01/03/2026", "01/03/2026", "1"}));
  const QStringList linha2 = {grade.texto(1, 2), grade.texto(2, 2), grade.texto(3, 2),
                              grade.texto(4, 2), grade.texto(5, 2), grade.texto(6, 2)};
  QCOMPARE(linha2, (QStringList{"Água", "-1.234,50", "", "", "", "0"}));
  // Money read back from the cells, never through a double.
  QCOMPARE(grade.moeda(2, 1), Moeda::deCentavos(123450));
  QCOMPARE(grade.moeda(2, 2), Moeda::deCentavos(-123450));
  QCOMPARE(grade.moeda(3, 2), Moeda());
  QVERIFY(grade.defineMoeda(2, 2, Moeda::deCentavos(1234567)));
  QCOMPARE(grade.texto(2, 2), QStringLiteral("12.345,67"));
}

// While the wait window is up, clicks on other windows go nowhere (they
// still repaint); once it closes they work again.
void TstJanelaZuq::aguardeImpedeEntradaNasOutras() {
  QWidget outra;
  auto* botao = new QPushButton(QStringLiteral("Salvar"), &outra);
  botao->resize(120, 40);
  int cliques = 0;
  connect(botao, &QPushButton::clicked, this, [&] { ++cliques; });
  QVERIFY(abre(outra));
  auto clicaComoAPessoa = [&] {
    // Through the window system, as a person's click arrives.
    QTest::mouseClick(outra.windowHandle(), Qt::LeftButton, {}, botao->geometry().center());
    processa();
  };
  clicaComoAPessoa();
  QCOMPARE(cliques, 1);

  sysfrmAguarde aguarde;
  ServicoProgresso& progresso = aguarde;
  progresso.inicia(QStringLiteral("Aguarde... Importando Extrato"));
  QVERIFY(aguarde.isVisible());
  QCOMPARE(QApplication::activeModalWidget(), &aguarde);
  for (int p = 10; p < 100; p += 30) {
    progresso.percentual(p);
    clicaComoAPessoa();
  }
  QCOMPARE(cliques, 1);
  progresso.termina();
  QVERIFY(!QApplication::activeModalWidget());
  clicaComoAPessoa();
  QCOMPARE(cliques, 2);
}

QTEST_MAIN(TstJanelaZuq)
#include "tst_janelazuq.moc"
