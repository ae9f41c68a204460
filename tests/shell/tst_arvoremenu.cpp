/*
 * Checks montaArvoreMenu against rows written into systbNivelMenu. init gives each test a fresh
 * environment with the menu table emptied, and linha inserts one row at a time. monta builds the
 * tree either with the program's own query or from the active rows in a chosen ORDER BY. The tests
 * inspect the resulting nodes (key, parent, image, grey flag, tag) and the keys that were left
 * out, and they require every parent to come before its children whatever the row order.
 */
#include "AmbienteTeste.h"
#include "shell/ArvoreMenu.h"

#include <QTest>

using namespace zuq;

// The menu tree from the rows of systbNivelMenu: a row whose parent is
// missing or inactive, or that sits inside its own branch, is left out with
// its branch; the rest is built whatever the order of the rows.
class TstArvoreMenu : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void ramosSemPaiFicamDeFora_data();
  void ramosSemPaiFicamDeFora();
  void filhosAntesDosPais();
  void marcadorComFilhosViraPasta();

 private:
  void linha(const QString& nome, const QString& pai, const QString& objeto, bool ativo = true);
  ArvoreMenu monta(const QString& ordem);
  std::unique_ptr<AmbienteTeste> a;
};

// Qt runs init before each test function and each data row, so every case starts from an empty
// menu table.
void TstArvoreMenu::init() {
  a = std::make_unique<AmbienteTeste>();
  QVERIFY(a->inicia());
  QVERIFY(a->sql(QStringLiteral("Delete * from systbNivelMenu")).ok());
}

// Access level 10 and AtivaSenha 0 are fixed. TipoObjeto is 'form' only when an object is named;
// rows without one get a null type.
void TstArvoreMenu::linha(const QString& nome, const QString& pai, const QString& objeto,
                          bool ativo) {
  QVERIFY(a->sql(QStringLiteral("INSERT INTO systbNivelMenu (Nome_Menu, Desc_Menu, Nivel_Acesso, "
                                "Nome_Menu_Pai, Objeto, TipoObjeto, AtivaSenha, MenuAtivo) "
                                "VALUES (?, ?, 10, ?, ?, ?, 0, ?)"),
                 {nome, QStringLiteral("Texto ") + nome, pai, objeto,
                  objeto.isEmpty() ? QString() : QStringLiteral("form"), ativo})
              .ok());
}

// The program's query, or the same rows in another order.
ArvoreMenu TstArvoreMenu::monta(const QString& ordem) {
  ArvoreMenu arvore;
  if (ordem.isEmpty()) {
    // QVERIFY returns from the function it sits in, so it is wrapped in a lambda to let monta
    // still return a tree.
    [&] { QVERIFY(montaArvoreMenu(*a->ctx, arvore)); }();
    return arvore;
  }
  // Only MenuAtivo rows are read, so an inactive parent is absent and its children look orphaned.
  auto rs = a->ctx->consulta(QStringLiteral("Select * from systbNivelMenu Where MenuAtivo = True "
                                            "Order by ") +
                             ordem);
  [&] { QVERIFY(rs); }();
  // When the query fails, an empty tree comes back after the failure has been recorded.
  return rs ? montaArvoreMenu(*rs) : arvore;
}

void TstArvoreMenu::ramosSemPaiFicamDeFora_data() {
  QTest::addColumn<QString>("ordem");
  // An empty order selects the program's own query.
  QTest::newRow("ordem do programa") << QString();
  QTest::newRow("nomes de trás para a frente") << "Nome_Menu DESC";
  QTest::newRow("pais de trás para a frente") << "Nome_Menu_Pai DESC, Nome_Menu DESC";
}

void TstArvoreMenu::ramosSemPaiFicamDeFora() {
  QFETCH(QString, ordem);
  linha(QStringLiteral("a"), QString(), QString());
  linha(QStringLiteral("a1"), QStringLiteral("a"), QStringLiteral("frmA1"));
  // The parent "b" is inactive: b1 and its child b11 are left out.
  linha(QStringLiteral("b"), QString(), QString(), false);
  linha(QStringLiteral("b1"), QStringLiteral("b"), QString());
  linha(QStringLiteral("b11"), QStringLiteral("b1"), QStringLiteral("frmB11"));
  // A parent that does not exist, sorted before everything else.
  linha(QStringLiteral("0orfao"), QStringLiteral("naoHa"), QStringLiteral("frmOrfao"));
  linha(QStringLiteral("0orfao1"), QStringLiteral("0orfao"), QStringLiteral("frmOrfao1"));
  // Two entries inside each other.
  linha(QStringLiteral("c1"), QStringLiteral("c2"), QString());
  // c1 and c2 each name the other as parent; neither reaches a root, so both are left out.
  linha(QStringLiteral("c2"), QStringLiteral("c1"), QString());
  // Entries after all of those still come in.
  linha(QStringLiteral("z"), QString(), QStringLiteral("frmZ"));
  // z1 hangs under a, which sorts earlier, and must still come in after the rejected rows.
  linha(QStringLiteral("z1"), QStringLiteral("a"), QStringLiteral("frmZ1"));

  const ArvoreMenu arvore = monta(ordem);
  QStringList chaves;
  for (const NoMenu& n : arvore.nos) chaves << n.chave;
  // The keys are sorted because node order follows the chosen row order; that order is checked
  // separately below.
  chaves.sort();
  QCOMPARE(chaves, (QStringList{"a", "a1", "z", "z1"}));
  QStringList ignorados = arvore.ignorados;
  ignorados.sort();
  QCOMPARE(ignorados, (QStringList{"0orfao", "0orfao1", "b1", "b11", "c1", "c2"}));
  // Each child after its parent.
  QStringList vistos;
  for (const NoMenu& n : arvore.nos) {
    // The parent's key must already have been seen. The child's key is the failure text.
    QVERIFY2(n.pai.isEmpty() || vistos.contains(n.pai), qPrintable(n.chave));
    vistos << n.chave;
  }
}

void TstArvoreMenu::filhosAntesDosPais() {
  // Parent names that sort after their children's group.
  linha(QStringLiteral("zPasta"), QString(), QString());
  linha(QStringLiteral("yFilho"), QStringLiteral("zPasta"), QString());
  linha(QStringLiteral("xNeto"), QStringLiteral("yFilho"), QStringLiteral("frmNeto"));
  linha(QStringLiteral("wNeto"), QStringLiteral("yFilho"), QStringLiteral("frmNeto2"));
  const ArvoreMenu arvore = monta(QString());
  QVERIFY(arvore.ignorados.isEmpty());
  QStringList ordem;
  for (const NoMenu& n : arvore.nos) ordem << n.chave + QLatin1Char('<') + n.pai;
  // zPasta comes first even though it sorts last, and the siblings wNeto and xNeto follow their
  // parent in name order.
  QCOMPARE(ordem, (QStringList{"zPasta<", "yFilho<zPasta", "wNeto<yFilho", "xNeto<yFilho"}));
}

void TstArvoreMenu::marcadorComFilhosViraPasta() {
  linha(QStringLiteral("topo"), QString(), QString());
  linha(QStringLiteral("vazio"), QStringLiteral("topo"), QString());
  linha(QStringLiteral("comFilho"), QStringLiteral("topo"), QString());
  linha(QStringLiteral("filho"), QStringLiteral("comFilho"), QStringLiteral("frmF"));
  // Descending names put filho before its parent, so the folder decision must not depend on row
  // order.
  const ArvoreMenu arvore = monta(QStringLiteral("Nome_Menu DESC"));
  QHash<QString, NoMenu> porChave;
  for (const NoMenu& n : arvore.nos) porChave.insert(n.chave, n);
  // A node with children gets image exp. vazio, with no object and no children, gets end and is
  // greyed; comFilho, also without an object, becomes a folder and is not grey.
  QCOMPARE(porChave.value(QStringLiteral("topo")).imagem, QStringLiteral("exp"));
  QCOMPARE(porChave.value(QStringLiteral("vazio")).imagem, QStringLiteral("end"));
  QVERIFY(porChave.value(QStringLiteral("vazio")).cinza);
  QCOMPARE(porChave.value(QStringLiteral("comFilho")).imagem, QStringLiteral("exp"));
  QVERIFY(!porChave.value(QStringLiteral("comFilho")).cinza);
  // A leaf's tag is exactly '0form  frmF', built from its TipoObjeto and Objeto.
  QCOMPARE(porChave.value(QStringLiteral("filho")).tag, QStringLiteral("0form  frmF"));
}

QTEST_MAIN(TstArvoreMenu)
#include "tst_arvoremenu.moc"
