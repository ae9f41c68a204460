/*
 * Each test gets a new AmbienteTeste from init, loads the seeded menu rows with CarregaAcessoMenu,
 * edits a copy in memory and then asks PaisPossiveis or ValidaAcessoMenu about it, or saves it
 * with GravaAcessoMenu and reads systbNivelMenu back by SQL or by a second load. Rows are found by
 * Nome_Menu, so the tests depend on the seeded menu names, descriptions and tree. The failure path
 * is forced with a SQLite trigger created straight on the connection, which only lives as long as
 * that test's environment.
 */
#include "AmbienteTeste.h"
#include "access/CadastroAcessoMenu.h"
#include "data/Conexao.h"

#include <QTest>

using namespace zuq;

// The menu access editor without its window, on the seeded menu: the rows
// and their order, the parents a row may take, the checks of a save and the
// save as one transaction.
class TstCadastroAcessoMenu : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init before every test function; assigning a new environment destroys the
  // previous one, so no test sees another's edits, triggers or saved rows.
  void init();
  void linhasPorDescricao();
  void paisSemOProprioRamo();
  void verificacoes_data();
  void verificacoes();
  void gravaTodasAsLinhas();
  void falhaNoMeioDesfazTudo();

 private:
  // Linear search on NomeMenu that returns -1 when no row has the name; callers that pass the
  // result straight to at() rely on the name being in the seeded menu.
  static int indice(const QList<LinhaAcessoMenu>& linhas, const QString& nome);
  std::unique_ptr<AmbienteTeste> a;
};

void TstCadastroAcessoMenu::init() {
  a = std::make_unique<AmbienteTeste>();
  QVERIFY(a->inicia());
}

int TstCadastroAcessoMenu::indice(const QList<LinhaAcessoMenu>& linhas, const QString& nome) {
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas.at(i).NomeMenu == nome) return i;
  return -1;
}

void TstCadastroAcessoMenu::linhasPorDescricao() {
  bool ok = false;
  // The optional flag reports whether the load succeeded; the later load passes no flag.
  const auto linhas = CarregaAcessoMenu(*a->ctx, &ok);
  QVERIFY(ok);
  auto rs = a->ctx->consulta(QStringLiteral("Select count(*) AS n from systbNivelMenu"));
  // The load returns one entry per table row, inactive ones included, so the two counts must
  // match.
  QCOMPARE(qsizetype(rs->numero(QStringLiteral("n"))), linhas.size());
  // "Ações" sorts with the A's, "Último Acesso..." with the U's, case ignored.
  QStringList descricoes;
  for (const auto& l : linhas) descricoes << l.Descricao;
  // Order is by description, not by Nome_Menu or by tree position.
  QCOMPARE(descricoes.first(), QStringLiteral("Ações"));
  QVERIFY(descricoes.indexOf(QStringLiteral("Último Acesso...")) >
          descricoes.indexOf(QStringLiteral("Trocar usuário ...")));
  QVERIFY(descricoes.indexOf(QStringLiteral("Último Acesso...")) <
          descricoes.indexOf(QStringLiteral("Veículos")));
  // Nivel comes back as the level's name, and the S/N style columns come back as bools.
  const auto& nivelMenu = linhas.at(indice(linhas, QStringLiteral("mnuAdmNivelmenu")));
  QCOMPARE(nivelMenu.Descricao, QStringLiteral("Nível Menu"));
  QCOMPARE(nivelMenu.Nivel, QStringLiteral("Administrador"));
  QCOMPARE(nivelMenu.MenuPai, QStringLiteral("mnu4100ADM"));
  QVERIFY(nivelMenu.SolicitaSenha);
  QVERIFY(nivelMenu.Ativo);
  const auto& trocar = linhas.at(indice(linhas, QStringLiteral("mnu9100NovoUsu")));
  QCOMPARE(trocar.Nivel, QStringLiteral("Todos"));
  QVERIFY(!trocar.SolicitaSenha);
  // A stored level that is no level shows as its number.
  QVERIFY(a->sql(QStringLiteral("Update systbNivelMenu set Nivel_Acesso = 0 where Nome_Menu = "
                                "'mnuRelExtrato'"))
              .ok());
  // After the update the row holds level 0, which has no name, so the load falls back to the
  // number as text.
  const auto depois = CarregaAcessoMenu(*a->ctx);
  QCOMPARE(depois.at(indice(depois, QStringLiteral("mnuRelExtrato"))).Nivel, QStringLiteral("0"));
}

void TstCadastroAcessoMenu::paisSemOProprioRamo() {
  auto linhas = CarregaAcessoMenu(*a->ctx);
  const QStringList paisCadastro =
      PaisPossiveis(linhas, indice(linhas, QStringLiteral("mnu21000Cad")));
  // The empty string is always offered first and stands for no parent, the top of the menu.
  QCOMPARE(paisCadastro.first(), QString());
  QVERIFY(!paisCadastro.contains(QStringLiteral("mnu21000Cad")));
  QVERIFY(!paisCadastro.contains(QStringLiteral("mnuCadFolhaPgto")));        // a child
  QVERIFY(!paisCadastro.contains(QStringLiteral("mnuCadCalcFolPgtoINSS")));  // a grandchild
  QVERIFY(paisCadastro.contains(QStringLiteral("mnu4100ADM")));
  QVERIFY(paisCadastro.contains(QStringLiteral("mnuMovDesp")));
  const QStringList paisInss =
      PaisPossiveis(linhas, indice(linhas, QStringLiteral("mnuCadCalcFolPgtoINSS")));
  QVERIFY(paisInss.contains(QStringLiteral("mnu21000Cad")));
  QVERIFY(!paisInss.contains(QStringLiteral("mnuCadCalcFolPgtoINSS")));
  // The INSS entry has no children, so only itself is left out: with n rows the list holds the n-1
  // others plus "", which is n again.
  QCOMPARE(paisInss.size(), linhas.size());  // "" plus every other entry
}

// Each row changes one field of one entry; an empty mensagem means the check and the save must
// both accept it.
void TstCadastroAcessoMenu::verificacoes_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("mensagem");  // "" accepted
  QTest::newRow("nível por nome") << "mnuMovDesp"
                                  << "nivel"
                                  << "Gerente"
                                  << "";
  QTest::newRow("nível que não existe") << "mnuMovDesp"
                                        << "nivel"
                                        << "Chefe"
                                        << "Nível de acesso inválido: Chefe";
  // Level names are matched with case, so "gerente" is refused although "Gerente" exists.
  QTest::newRow("nível em minúsculas") << "mnuMovDesp"
                                       << "nivel"
                                       << "gerente"
                                       << "Nível de acesso inválido: gerente";
  QTest::newRow("pai que não existe") << "mnuMovDesp"
                                      << "pai"
                                      << "mnuNaoHa"
                                      << "Menu pai inexistente: mnuNaoHa";
  QTest::newRow("pai dentro do próprio ramo")
      << "mnu21000Cad"
      << "pai"
      << "mnuCadFolhaPgto"
      << "A entrada \"Cadastros\" não pode ficar dentro dela mesma.";
  QTest::newRow("pai ela mesma")
      << "mnuMovDesp"
      << "pai"
      << "mnuMovDesp"
      << "A entrada \"Vuvovize/Receitas\" não pode ficar dentro dela mesma.";
  QTest::newRow("Nível Menu inativa")
      << "mnuAdmNivelmenu"
      << "ativo"
      << "N"
      << "A entrada \"Nível Menu\" não pode ficar inativa nem dentro de uma pasta inativa.";
  // Inactivating the folder mnu4100ADM that holds Nível Menu is refused with the Nível Menu
  // message, yet the reported row is the edited folder, since verificacoes compares linha with the
  // edited index.
  QTest::newRow("Nível Menu em pasta inativa")
      << "mnu4100ADM"
      << "ativo"
      << "N"
      << "A entrada \"Nível Menu\" não pode ficar inativa nem dentro de uma pasta inativa.";
  // Moving Nível Menu is allowed as long as the new folder chain stays active.
  QTest::newRow("Nível Menu movida para outra pasta") << "mnuAdmNivelmenu"
                                                      << "pai"
                                                      << "mnuOperRest"
                                                      << "";
  QTest::newRow("outra entrada inativa") << "mnuMovDesp"
                                         << "ativo"
                                         << "N"
                                         << "";
  QTest::newRow("Nível Menu no topo") << "mnuAdmNivelmenu"
                                      << "pai"
                                      << ""
                                      << "";
}

void TstCadastroAcessoMenu::verificacoes() {
  QFETCH(QString, nome);
  QFETCH(QString, campo);
  QFETCH(QString, valor);
  QFETCH(QString, mensagem);
  const auto originais = CarregaAcessoMenu(*a->ctx);
  auto linhas = originais;
  const int i = indice(linhas, nome);
  QVERIFY(i >= 0);
  if (campo == QLatin1String("nivel")) linhas[i].Nivel = valor;
  if (campo == QLatin1String("pai")) linhas[i].MenuPai = valor;
  if (campo == QLatin1String("ativo")) linhas[i].Ativo = valor == QLatin1String("S");
  int linha = -1;
  const auto motivo = ValidaAcessoMenu(*a->ctx, linhas, &linha);
  // value_or turns "no objection" into an empty string, so accepted and refused rows compare
  // against the same column.
  QCOMPARE(motivo.value_or(QString()), mensagem);
  if (!mensagem.isEmpty()) QCOMPARE(linha, i);
  // The save refuses the same and writes nothing.
  const auto r = GravaAcessoMenu(*a->ctx, linhas);
  // GravaAcessoMenu repeats the same checks: it must refuse with the identical text in recusa and
  // report gravou false.
  QCOMPARE(r.gravou, mensagem.isEmpty());
  QCOMPARE(r.recusa, mensagem);
  const auto lidas = CarregaAcessoMenu(*a->ctx);
  const auto& l = lidas.at(indice(lidas, nome));
  // After a refusal the stored row must still equal the original, proving the save wrote nothing
  // before checking.
  const auto& esperada = mensagem.isEmpty() ? linhas.at(i) : originais.at(i);
  QCOMPARE(l.Nivel, esperada.Nivel);
  QCOMPARE(l.MenuPai, esperada.MenuPai);
  QCOMPARE(l.Ativo, esperada.Ativo);
}

// Several fields on two rows change at once to show that one save writes every edited row and
// keeps columns the editor does not show.
void TstCadastroAcessoMenu::gravaTodasAsLinhas() {
  auto linhas = CarregaAcessoMenu(*a->ctx);
  const int vuvovize = indice(linhas, QStringLiteral("mnuMovDesp"));
  linhas[vuvovize].Descricao = QStringLiteral("Vuvovize D'Água");
  linhas[vuvovize].SolicitaSenha = false;
  linhas[vuvovize].Nivel = QStringLiteral("Usuário Nível 3");
  const int extrato = indice(linhas, QStringLiteral("mnuRelExtrato"));
  linhas[extrato].MenuPai = QStringLiteral("mnu1200Mov");
  linhas[extrato].Ativo = false;
  const auto r = GravaAcessoMenu(*a->ctx, linhas);
  QVERIFY2(r.gravou, qPrintable(r.recusa + r.descricao));
  auto rs = a->ctx->consulta(QStringLiteral("Select * from systbNivelMenu where Nome_Menu = ?"),
                             {QStringLiteral("mnuMovDesp")});
  QCOMPARE(rs->texto(QStringLiteral("Desc_Menu")), QStringLiteral("Vuvovize D'Água"));
  // The level name "Usuário Nível 3" is stored as its number, 7.
  QCOMPARE(rs->numero(QStringLiteral("Nivel_Acesso")), 7.0);
  QCOMPARE(rs->campo(QStringLiteral("AtivaSenha")).toBool(), false);
  QCOMPARE(rs->texto(QStringLiteral("Objeto")), QStringLiteral("frmMovDesp"));  // kept
  rs = a->ctx->consulta(QStringLiteral("Select * from systbNivelMenu where Nome_Menu = ?"),
                        {QStringLiteral("mnuRelExtrato")});
  QCOMPARE(rs->texto(QStringLiteral("Nome_Menu_Pai")), QStringLiteral("mnu1200Mov"));
  QCOMPARE(rs->campo(QStringLiteral("MenuAtivo")).toBool(), false);
  rs = a->ctx->consulta(QStringLiteral("Select count(*) AS n from systbNivelMenu"));
  // No row is added or removed by a save: the count still equals the loaded list.
  QCOMPARE(qsizetype(rs->numero(QStringLiteral("n"))), linhas.size());
}

// The trigger aborts only the update of mnuRelExtrato; since every description is changed, the
// save reaches that row after or among others, and the count of "(novo)" rows being zero shows
// those earlier updates were rolled back.
void TstCadastroAcessoMenu::falhaNoMeioDesfazTudo() {
  auto& ctx = *a->ctx;
  QVERIFY(ctx.cnConexao->executaDireto(QStringLiteral(
      "CREATE TRIGGER recusa_menu BEFORE UPDATE ON systbNivelMenu WHEN NEW.Nome_Menu = "
      "'mnuRelExtrato' BEGIN SELECT RAISE(ABORT, 'linha recusada'); END")));
  auto linhas = CarregaAcessoMenu(ctx);
  for (auto& l : linhas) l.Descricao += QStringLiteral(" (novo)");
  const auto r = GravaAcessoMenu(ctx, linhas);
  QVERIFY(!r.gravou);
  // An empty recusa separates a database failure from a validation refusal; the database error
  // text goes to descricao instead.
  QVERIFY(r.recusa.isEmpty());
  QVERIFY2(r.descricao.contains(QStringLiteral("linha recusada")), qPrintable(r.descricao));
  auto rs =
      ctx.consulta(QStringLiteral("Select count(*) AS n from systbNivelMenu where "
                                  "Desc_Menu like '%(novo)'"));
  QCOMPARE(rs->numero(QStringLiteral("n")), 0.0);
}

QTEST_MAIN(TstCadastroAcessoMenu)
#include "tst_cadastroacessomenu.moc"
