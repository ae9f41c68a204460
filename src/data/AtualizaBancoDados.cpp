/*
 * Creates the program's encrypted database file or brings an existing one up to the schema version
 * held in limite_. executa opens the run's connection and looks at the file: with no tables it is
 * built as new, with a base table missing it is refused and left untouched, otherwise its
 * NumVersao is read. planeja lists named actions: base tables and initial data for a new file, the
 * numbered steps from the file's version up to limite_, the undo journal, and the write of the
 * version. roda runs them inside one transaction and stops once that transaction is lost. A new
 * file is built under a ".criando" name and takes its real name only when complete.
 */
#include "data/AtualizaBancoDados.h"

#include "data/BancoDados.h"
#include "data/ComandoSql.h"
#include "data/Conexao.h"
#include "data/DadosIniciais.h"
#include "data/DiarioGravacao.h"
#include "data/TabelasFolhaOficiais.h"
#include "data/TransacaoGuarda.h"
#include "services/ServicoMensagens.h"
#include "services/ServicoProgresso.h"
#include "util/SubstituiArquivo.h"

#include <sqlcipher/sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zuq {

namespace {

struct ColunaExistente {
  QString nome;
  QString tipo;
  int posicaoChave;
};

// Embedded double quotes are doubled, so a"b becomes "a""b" and is read as one identifier.
QString aspas(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + n + QLatin1Char('"');
}

// Example: ("Desc", "VARCHAR(50)") gives "Desc" VARCHAR(50) COLLATE JETTEXTO. Only VARCHAR and
// LONGTEXT types get the collation. Because criaTabelaSql builds every column through this
// function, rebuilt tables keep it.
QString definicaoSql(const QString& nome, const QString& tipoDeclarado) {
  QString d = aspas(nome) + QLatin1Char(' ') + tipoDeclarado;
  const QString t = tipoDeclarado.toUpper();
  if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("LONGTEXT")))
    d += QStringLiteral(" COLLATE JETTEXTO");
  return d;
}

// Columns 1, 2 and 5 of table_info are the name, the type and the key position. If the statement
// is invalid, the list comes back empty, and callers treat that as a table with no columns.
QList<ColunaExistente> colunasDaTabela(Conexao& c, const QString& tabela) {
  QList<ColunaExistente> r;
  ComandoSql cmd(c, QStringLiteral("PRAGMA table_info(") + aspas(tabela) + QLatin1Char(')'));
  if (!cmd.valido()) return r;
  while (cmd.passo() == SQLITE_ROW) {
    sqlite3_stmt* st = cmd.handle();
    r.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))),
              sqlite3_column_int(st, 5)});
  }
  return r;
}

bool existeTabela(Conexao& c, const QString& tabela) {
  ComandoSql cmd(
      c,
      QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
  // The name matches without regard to case.
  return cmd.valido() && cmd.vinculaTodos({tabela}) && cmd.passo() == SQLITE_ROW;
}

// Key columns are ordered by posicaoChave, so the key keeps its declared column order. The
// constraint is named "pk_" plus nomeChave when one is given, otherwise plus nome, which lets a
// rebuilt table keep its original constraint name.
QString criaTabelaSql(const QString& nome, const QList<ColunaExistente>& colunas,
                      const QString& nomeChave = QString()) {
  QStringList defs, chaves;
  for (const auto& c : colunas) defs << definicaoSql(c.nome, c.tipo);
  QList<std::pair<int, QString>> pk;
  for (const auto& c : colunas)
    if (c.posicaoChave > 0) pk.append({c.posicaoChave, aspas(c.nome)});
  std::sort(pk.begin(), pk.end());
  for (const auto& [_, n] : pk) chaves << n;
  if (!chaves.isEmpty())
    defs << QStringLiteral("CONSTRAINT ") +
                aspas(QStringLiteral("pk_") + (nomeChave.isEmpty() ? nome : nomeChave)) +
                QStringLiteral(" PRIMARY KEY (") + chaves.join(QLatin1Char(',')) + QLatin1Char(')');
  return QStringLiteral("CREATE TABLE ") + aspas(nome) + QStringLiteral(" (") +
         defs.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Rebuilds a table without one column (the engine cannot drop columns).
bool removeColuna(Conexao& c, const QString& tabela, const QString& coluna) {
  // The table is rebuilt in four moves: create zuq_novo_<tabela> without the column, copy the
  // remaining columns into it, drop the original, and rename the copy. Because the statements are
  // joined with &&, each runs only if the one before it succeeded. Dropping the original also
  // drops its triggers. The result is false, with nothing changed, when the column is absent or is
  // the table's only column.
  QList<ColunaExistente> resto;
  bool achou = false;
  for (const auto& col : colunasDaTabela(c, tabela)) {
    if (col.nome.compare(coluna, Qt::CaseInsensitive) == 0)
      achou = true;
    else
      resto.append(col);
  }
  if (!achou || resto.isEmpty()) return false;
  // A copy left by an interrupted rebuild is dropped before the new one is created.
  const QString novo = QStringLiteral("zuq_novo_") + tabela;
  QStringList nomes;
  for (const auto& col : resto) nomes << aspas(col.nome);
  const QString lista = nomes.join(QLatin1Char(','));
  return c.executaDireto(QStringLiteral("DROP TABLE IF EXISTS ") + aspas(novo)) &&
         c.executaDireto(criaTabelaSql(novo, resto, tabela)) &&
         c.executaDireto(QStringLiteral("INSERT INTO ") + aspas(novo) + QStringLiteral(" (") +
                         lista + QStringLiteral(") SELECT ") + lista + QStringLiteral(" FROM ") +
                         aspas(tabela)) &&
         c.executaDireto(QStringLiteral("DROP TABLE ") + aspas(tabela)) &&
         c.executaDireto(QStringLiteral("ALTER TABLE ") + aspas(novo) +
                         QStringLiteral(" RENAME TO ") + aspas(tabela));
}

}  // namespace

AtualizaBancoDados::AtualizaBancoDados(BancoDados& banco) : ctx_(banco) {}

// These tables are the ones a new file is built with, and examinaArquivo requires all of them for
// a file to count as this program's.
const QStringList& AtualizaBancoDados::tabelasBase() {
  static const QStringList tabelas = {
      QStringLiteral("systbAcesso"),     QStringLiteral("systbNivelMenu"),
      QStringLiteral("systbUsuario"),    QStringLiteral("tbAplicacao"),
      QStringLiteral("tbCadAplicacao"),  QStringLiteral("tbCadVuvovize"),
      QStringLiteral("tbCadTabFolPgto"), QStringLiteral("tbCadTabINSS"),
      QStringLiteral("tbCadTabIRF"),     QStringLiteral("tbCadVeiculo"),
      QStringLiteral("tbCategoriaDesp"), QStringLiteral("tbConsumo"),
      QStringLiteral("tbEmpresa"),       QStringLiteral("tbExtratoCC"),
      QStringLiteral("tbMovDesp"),       QStringLiteral("tbMovFolhaPgto"),
      QStringLiteral("tbMovReceita"),    QStringLiteral("tbTipoPgtoDesp")};
  return tabelas;
}

void AtualizaBancoDados::progresso(int percentual, const QString& texto) {
  // Several tables share one step of the plan: the bar never goes back.
  if (percentual < ultimoProgresso_) return;
  ultimoProgresso_ = percentual;
  // The progress service is optional; without it only ultimoProgresso_ moves.
  if (auto* p = ctx_.servicos().progresso) p->percentual(percentual, texto);
}

// Refuses when the path already exists. When creating the file fails, the connection is closed and
// the partial file is deleted, so a later attempt does not find it in the way.
bool AtualizaBancoDados::zuqMDBCriaNovoBancoDados(const QString& sPathNameDB, const QString& sSenha,
                                                  ServicoMensagens* mensagens) {
  if (QFileInfo::exists(sPathNameDB)) {
    if (mensagens)
      mensagens->mensagem(
          QStringLiteral("O banco de dados <<") + sPathNameDB + QStringLiteral(">> já existe."),
          IconeMensagem::Nenhum);
    return false;
  }
  Conexao c;
  // The application id marks the file as ours and makes the engine write the
  // (encrypted) header now.
  if (!c.abre(sPathNameDB, sSenha, true, nullptr) ||
      !c.executaDireto(QStringLiteral("PRAGMA application_id = 1515541793"))) {
    if (mensagens)
      mensagens->mensagem(QStringLiteral("Ocorreu um erro durante a criação do banco de dados ") +
                              sPathNameDB + QLatin1Char('\n') + c.ultimaMensagem() +
                              QStringLiteral("\nErro numero : ") + QString::number(c.ultimoErro()),
                          IconeMensagem::Nenhum);
    c.fecha();
    QFile::remove(sPathNameDB);
    return false;
  }
  return true;
}

// Each column whose declared type maps to a small integer, integer, double, date or boolean gets a
// condition and a conversion through jet_num, jet_datanum or jet_bool. Columns of any other type
// are skipped. Example: with a double column Valor and a boolean column Ativo, the triggers fire
// when Valor holds text or Ativo holds text or anything other than 0 or -1, and they rewrite that
// row.
bool AtualizaBancoDados::recriaGatilhos(Conexao& c, const QString& tabela) {
  QStringList condicoes, atribuicoes, nomes;
  for (const auto& col : colunasDaTabela(c, tabela)) {
    int tipo = 0, tamanho = 0;
    tipoDeDeclaracao(col.tipo, &tipo, &tamanho);
    const QString n = aspas(col.nome);
    switch (tipo) {
      case adSmallInt:
      case adInteger:
      case adDouble:
        condicoes << QStringLiteral("typeof(NEW.%1)='text'").arg(n);
        atribuicoes << QStringLiteral("%1=jet_num(%1)").arg(n);
        break;
      case adDate:
        condicoes << QStringLiteral("typeof(NEW.%1)='text'").arg(n);
        atribuicoes << QStringLiteral("%1=jet_datanum(%1)").arg(n);
        break;
      case adBoolean:
        condicoes << QStringLiteral(
                         "(NEW.%1 IS NOT NULL AND (typeof(NEW.%1)='text' OR "
                         "NEW.%1 NOT IN (0,-1)))")
                         .arg(n);
        atribuicoes << QStringLiteral("%1=jet_bool(%1)").arg(n);
        break;
      default:
        continue;
    }
    nomes << n;
  }
  const QString ins = aspas(QStringLiteral("zuq_ins_") + tabela);
  const QString upd = aspas(QStringLiteral("zuq_upd_") + tabela);
  // The old triggers are always dropped first, so a changed column list replaces them. A table
  // with no convertible column ends up with no triggers at all.
  if (!c.executaDireto(QStringLiteral("DROP TRIGGER IF EXISTS ") + ins) ||
      !c.executaDireto(QStringLiteral("DROP TRIGGER IF EXISTS ") + upd))
    return false;
  if (nomes.isEmpty()) return true;
  const QString quando = condicoes.join(QStringLiteral(" OR "));
  const QString corpo = QStringLiteral(" BEGIN UPDATE ") + aspas(tabela) + QStringLiteral(" SET ") +
                        atribuicoes.join(QLatin1Char(',')) +
                        QStringLiteral(" WHERE rowid=NEW.rowid; END");
  // The update trigger is limited to the listed columns, so updates that touch only other columns
  // do not fire it.
  return c.executaDireto(QStringLiteral("CREATE TRIGGER ") + ins +
                         QStringLiteral(" AFTER INSERT ON ") + aspas(tabela) +
                         QStringLiteral(" WHEN ") + quando + corpo) &&
         c.executaDireto(QStringLiteral("CREATE TRIGGER ") + upd +
                         QStringLiteral(" AFTER UPDATE OF ") + nomes.join(QLatin1Char(',')) +
                         QStringLiteral(" ON ") + aspas(tabela) + QStringLiteral(" WHEN ") +
                         quando + corpo);
}

// Each planned action owns a slice of the progress bar, which is spread over its columns. Example:
// with 25 actions, action 5 runs from 20 to 24, and with 4 columns the second column shows 22. The
// value is capped at 99, so 100 appears only when executa ends successfully. Without an open
// connection, only the label changes.
void AtualizaBancoDados::CriaTabela(const QString& nome, const QList<DefinicaoColuna>& colunas) {
  if (auto* p = ctx_.servicos().progresso)
    p->rotulo(QStringLiteral("Aguarde... Criando tabela (") + nome + QLatin1Char(')'));
  if (!ctx_.cnConexao || !ctx_.cnConexao->aberta()) return;
  Conexao& c = *ctx_.cnConexao;
  const int base = totalAcoes_ ? acaoAtual_ * 100 / totalAcoes_ : 0;
  const int proxima = totalAcoes_ ? (acaoAtual_ + 1) * 100 / totalAcoes_ : 100;
  auto andamento = [&](int i) {
    const int geral = qMin(99, base + (proxima - base) * i / qMax(1, int(colunas.size())));
    progresso(geral, QString::number(geral) + QStringLiteral("%") + QStringLiteral(" Criando..."));
  };
  // For a new table, columns marked Excluir are left out, and key positions are numbered in list
  // order among the key columns. Key columns in list positions 1 and 3 become key positions 1 and
  // 2.
  if (!existeTabela(c, nome)) {
    QList<ColunaExistente> novas;
    int chave = 0;
    for (const auto& d : colunas) {
      if (d.Excluir) continue;
      novas.append({d.Nome, declaracaoTipo(d.Tipo, d.Tamanho), d.Chave ? ++chave : 0});
    }
    for (int i = 1; i <= colunas.size(); ++i) andamento(i);
    // When every column is excluded, no table is created.
    if (novas.isEmpty()) return;
    c.executaDireto(criaTabelaSql(nome, novas));
  } else {
    // For an existing table, the columns are read again for each definition, because an earlier
    // removal or addition may have changed them. Missing columns are added at the end of the
    // table. A column that is present and not marked Excluir is left as it is, even if its
    // declared type differs.
    for (int i = 0; i < colunas.size(); ++i) {
      andamento(i + 1);
      const DefinicaoColuna& d = colunas[i];
      bool existe = false;
      for (const auto& col : colunasDaTabela(c, nome))
        if (col.nome.compare(d.Nome, Qt::CaseInsensitive) == 0) existe = true;
      if (d.Excluir) {
        if (existe) removeColuna(c, nome, d.Nome);
      } else if (!existe) {
        c.executaDireto(QStringLiteral("ALTER TABLE ") + aspas(nome) +
                        QStringLiteral(" ADD COLUMN ") +
                        definicaoSql(d.Nome, declaracaoTipo(d.Tipo, d.Tamanho)));
      }
    }
  }
  // Triggers are rebuilt after every change, since removeColuna drops them with the old table and
  // added columns may need converting.
  recriaGatilhos(c, nome);
}

void AtualizaBancoDados::CriaMenu(const QString& nomeMenu, const QString& descMenu,
                                  const QString& nivelAcesso, const QString& nomeMenuPai,
                                  const QString& objeto, const QString& tipoObjeto, int ativaSenha,
                                  int menuAtivo) {
  // All eight menu fields are bound as values; ativaSenha and menuAtivo are bound as their decimal
  // text.
  sql(QStringLiteral("Insert INTO systbNivelMenu(Nome_Menu,Desc_Menu,Nivel_Acesso,Nome_Menu_Pai,"
                     "Objeto,TipoObjeto,AtivaSenha,MenuAtivo)  VALUES(?,?,?,?,?,?,?,?)"),
      {nomeMenu, descMenu, nivelAcesso, nomeMenuPai, objeto, tipoObjeto,
       QString::number(ativaSenha), QString::number(menuAtivo)});
}

void AtualizaBancoDados::sql(const QString& comando, const QVariantList& valores) {
  // Once the transaction is lost, later statements are skipped, so nothing runs outside it. The
  // statement's own result is not checked; only whether the transaction is still open afterwards.
  if (perdida_) return;
  ctx_.executa(comando, valores, true);
  transacaoPerdida();
}

bool AtualizaBancoDados::transacaoPerdida() {
  // The flag is set when the connection is no longer inside a transaction, and it stays set. A
  // missing connection never sets it.
  if (!perdida_ && ctx_.cnConexao && !ctx_.cnConexao->emTransacao()) perdida_ = true;
  return perdida_;
}

void AtualizaBancoDados::menuPasso7(const QString& nome, const QString& desc, const QString& pai,
                                    const QString& objeto, const QString& tipo) {
  // Menus added this way get access level "10" and leave AtivaSenha and MenuAtivo to the table's
  // defaults.
  sql(QStringLiteral("Insert INTO systbNivelMenu(Nome_Menu,Desc_Menu,Nivel_Acesso,Nome_Menu_Pai,"
                     "Objeto,TipoObjeto) VALUES(?,?,?,?,?,?)"),
      {nome, desc, QStringLiteral("10"), pai, objeto, tipo});
}

namespace {

QList<DefinicaoColuna> colunasBase(const QString& tabela) {
  // Takes the step-0 columns of the table from the schema list, in the order they are listed.
  QList<DefinicaoColuna> r;
  for (const auto& c : colunasEsquema())
    if (tabela == QLatin1String(c.tabela) && c.passo == 0)
      r.append({QString::fromLatin1(c.coluna), c.tipo, c.tamanho, c.chave, false});
  if (tabela == QLatin1String("tbExtratoCC")) {
    // The statement amounts were first 8-character texts, right after Seq.
    r.insert(4, {QStringLiteral("Valor"), adVarWChar, 8, false, false});
    r.append({QStringLiteral("SaldoExtrato"), adVarWChar, 8, false, false});
  }
  return r;
}

QList<DefinicaoColuna> colunasDoPasso(const QString& tabela, int passo) {
  // Only the columns the schema lists for this table under this step number.
  QList<DefinicaoColuna> r;
  for (const auto& c : colunasEsquema())
    if (tabela == QLatin1String(c.tabela) && c.passo == passo)
      r.append({QString::fromLatin1(c.coluna), c.tipo, c.tamanho, c.chave, false});
  return r;
}

DefinicaoColuna texto50(const QString& nome, bool excluir = false) {
  return {nome, adVarWChar, 50, false, excluir};
}

}  // namespace

void AtualizaBancoDados::passo(int n) {
  // With no names given, the step's own columns from the schema are used; with names, colunasDe
  // supplies only those columns. Steps with no case here, such as 3 and 5, do nothing.
  auto tabela = [&](const char* t, QStringList nomes = {}) {
    CriaTabela(QString::fromLatin1(t), nomes.isEmpty() ? colunasDoPasso(QString::fromLatin1(t), n)
                                                       : colunasDe(QString::fromLatin1(t), nomes));
  };
  switch (n) {
    case 1:
      tabela("systbVersaoDB", {QStringLiteral("NumVersao")});
      break;
    case 2:
      tabela("tbCadAgenda");
      break;
    case 4:
      // Codes 8 and 4 are both deleted, 4 is inserted again as "Cheque", and expenses that pointed
      // to 8 are moved to 4.
      sql(QStringLiteral("Delete FROM tbTipoPgtoDesp WHERE CodTipo IN (8,4)"));
      sql(QStringLiteral("Insert INTO tbTipoPgtoDesp VALUES(4,'Cheque',1)"));
      sql(QStringLiteral("UPDATE TbMovDesp SET CodTipo = 4 WHERE CodTipo = 8"));
      break;
    case 6:
      tabela("tbCadAgenda");
      tabela("tbCadVeiculo");
      break;
    case 7: {
      // The menu table is extended, every row is deleted, and the full list from menusDoPasso7 is
      // inserted again.
      tabela("systbNivelMenu");
      sql(QStringLiteral("delete * from systbNivelMenu"));
      for (const MenuInicial& m : menusDoPasso7())
        menuPasso7(QString::fromUtf8(m.nome), QString::fromUtf8(m.descricao),
                   QString::fromUtf8(m.pai), QString::fromUtf8(m.objeto),
                   QString::fromUtf8(m.tipo));
      break;
    }
    case 8:
      tabela("tbCadCustodiaAcoes");
      sql(
          QStringLiteral("Insert INTO tbCadCustodiaAcoes(Data,EmolumPer,CustodiaMensal,ValorNegDe,"
                         "ValorNegAte,CorretPer,CorretValor) VALUES ('27309',0.035,10.8,'0',"
                         "100000,0.5,25.21)"));
      tabela("tbMovAcoes");
      menuPasso7(QStringLiteral("mnuCadTabCustodia"), QStringLiteral("Taxas/Custódia(Ações)"),
                 QStringLiteral("mnu21000Cad"), QStringLiteral("frmCadTabCustodia"),
                 QStringLiteral("form"));
      menuPasso7(QStringLiteral("mnuMovAcoes"), QStringLiteral("Ações"),
                 QStringLiteral("mnu1200Mov"), QStringLiteral("frmMovAcoes"),
                 QStringLiteral("form"));
      break;
    case 9:
      tabela("tbCadProdutos");
      tabela("tbMovCaixa");
      menuPasso7(QStringLiteral("mnuMovCaixa"), QStringLiteral("Caixa"),
                 QStringLiteral("mnu1200Mov"), QStringLiteral("frmMovCaixa"),
                 QStringLiteral("form"));
      menuPasso7(QStringLiteral("mnuRelCaixa"), QStringLiteral("Movimento Caixa"),
                 QStringLiteral("mnu5100Rel"), QStringLiteral("RelMovCaixa"),
                 QStringLiteral("funcao"));
      menuPasso7(QStringLiteral("mnuRelCaixaRes"), QStringLiteral("Movimento Caixa Resumo"),
                 QStringLiteral("mnu5100Rel"), QStringLiteral("RelMovCaixaRes"),
                 QStringLiteral("funcao"));
      break;
    case 10:
      tabela("systbNivelMenu");
      sql(QStringLiteral("Update systbNivelMenu set AtivaSenha = -1, MenuAtivo = -1 "));
      sql(
          QStringLiteral("Update systbNivelMenu set Desc_Menu = 'Trocar usuário ...', Objeto = "
                         "'sysfrmSenha',AtivaSenha = 0  where Nome_Menu = 'mnu9100NovoUsu'"));
      sql(
          QStringLiteral("Delete * from systbNivelMenu where Nome_Menu IN "
                         "('mnuGerAcessoUsuario','mnuAdmNivelmenu')"));
      CriaMenu(QStringLiteral("mnuAdmNivelmenu"), QStringLiteral("Nível Menu"), QStringLiteral("1"),
               QStringLiteral("mnu4100ADM"), QStringLiteral("sysfrmAcessoMenu"),
               QStringLiteral("form"), 1, 1);
      break;
    case 11:
      tabela("tbCadProdMercado");
      tabela("tbMovMercado");
      CriaMenu(QStringLiteral("mnuMovMercado"), QStringLiteral("Compra Mercado"),
               QStringLiteral("10"), QStringLiteral("mnu1200Mov"), QStringLiteral("frmMovMercado"),
               QStringLiteral("form"), 1, 1);
      break;
    case 12:
      // Widens the two amount columns from 8 to 50 characters without changing a column's type.
      // The values are copied into the New columns, the originals are dropped and added again at
      // width 50 (now at the end of the table), the values are copied back, and the New columns
      // are dropped. Each drop rebuilds the table.
      CriaTabela(QStringLiteral("tbExtratoCC"),
                 {texto50(QStringLiteral("ValorNew")), texto50(QStringLiteral("SaldoExtratoNew"))});
      sql(QStringLiteral(
          "Update tbExtratoCC SET ValorNew = Valor, SaldoExtratoNew = SaldoExtrato"));
      CriaTabela(
          QStringLiteral("tbExtratoCC"),
          {texto50(QStringLiteral("Valor"), true), texto50(QStringLiteral("SaldoExtrato"), true),
           texto50(QStringLiteral("Valor")), texto50(QStringLiteral("SaldoExtrato"))});
      sql(QStringLiteral(
          "Update tbExtratoCC SET Valor = ValorNew, SaldoExtrato = SaldoExtratoNew"));
      CriaTabela(QStringLiteral("tbExtratoCC"), {texto50(QStringLiteral("ValorNew"), true),
                                                 texto50(QStringLiteral("SaldoExtratoNew"), true)});
      break;
    case 13:
      // Inserts the single version row that the final "versão" action updates. A new file also
      // gets it, because it starts at version 0.
      sql(QStringLiteral("Insert INTO systbVersaoDB (NumVersao) VALUES (1)"));
      break;
    case 14:
      sql(
          QStringLiteral("Insert INTO systbNivelMenu(Nome_Menu   ,Desc_Menu            ,"
                         "Nivel_Acesso,Nome_Menu_Pai     ,Objeto,TipoObjeto,AtivaSenha , "
                         "MenuAtivo)  VALUES('CadContatoExibeDetalhes','Contato Botao Exibir "
                         "Detalhes','10',        '' ,''    ,''        ,'-1'       ,'0')"));
      tabela("tbCadAgenda");
      break;
    case 15:
      CriaMenu(QStringLiteral("mnuAdmAtualizaVersao"), QStringLiteral("Atualizar versão ..."),
               QStringLiteral("10"), QString(), QStringLiteral("AtualizaVersao"),
               QStringLiteral("funcao"), 0, 1);
      break;
    case 16:
      tabela("tbMovMercado");
      sql(
          QStringLiteral("Update systbNivelMenu set Desc_Menu = 'Cotação de Preços' where "
                         "Nome_Menu = 'mnuMovMercado'"));
      sql(QStringLiteral("Update tbMovMercado set Evento = 'Compra Mercado' "));
      break;
    case 17:
      CriaMenu(QStringLiteral("mnuCadTipoVuvovize"), QStringLiteral("Tipo de despesas"),
               QStringLiteral("10"), QStringLiteral("mnu21000Cad"),
               QStringLiteral("frmCadTipoVuvovize"), QStringLiteral("form"), 1, 1);
      break;
    case 18:
      tabela("tbCadReceita");
      sql(QStringLiteral(
          "Insert INTO tbCadReceita(CodRec ,DescRec ,TipoRec) VALUES( 1,'Saldo C/C','C')"));
      sql(QStringLiteral(
          "Insert INTO tbCadReceita(CodRec ,DescRec ,TipoRec) VALUES( 2,'Créditos','C')"));
      sql(QStringLiteral(
          "Insert INTO tbCadReceita(CodRec ,DescRec ,TipoRec) VALUES( 3,'Aplicação','D')"));
      sql(QStringLiteral(
          "Insert INTO tbCadReceita(CodRec ,DescRec ,TipoRec) VALUES( 4,'Resgates','C')"));
      tabela("tbMovReceita");
      sql(QStringLiteral("Update tbMovReceita  Set CodRec = 2 Where DesReceita = 'Créditos'"));
      sql(QStringLiteral("Update tbMovReceita  Set CodRec = 3 Where DesReceita = 'Aplicação'"));
      sql(QStringLiteral("Update tbMovReceita  Set CodRec = 4 Where DesReceita = 'Resgate'"));
      sql(
          QStringLiteral("Update tbMovReceita  Set CodRec = 1 Where DesReceita in ('Saldo CC "
                         "Atual','Saldo CC')"));
      CriaMenu(QStringLiteral("mnuCadReceita"), QStringLiteral("Receitas"), QStringLiteral("10"),
               QStringLiteral("mnu21000Cad"), QStringLiteral("frmCadReceitas"),
               QStringLiteral("form"), 1, 1);
      sql(
          QStringLiteral("Update systbNivelMenu  Set Desc_Menu = 'Vuvovize/Receitas' Where "
                         "Nome_Menu = 'mnuMovDesp'"));
      sql(QStringLiteral("Delete from systbNivelMenu Where Nome_Menu = 'mnuMovReceita'"));
      break;
    case 19:
      tabela("tbMovAcoes");
      break;
    case 20:
      tabela("systbVersaoDB");
      break;
    case 21:
      sql(QStringLiteral(
          "Delete * from systbNivelMenu where Nome_Menu ='CadContatoExibeDetalhes'"));
      tabela("tbCadAgenda");
      break;
    case 22:
      tabela("tbCadAplicacao");
      sql(QStringLiteral("update tbCadAplicacao SET  SomaNoResumoAnual = 1"));
      break;
    default:
      break;
  }
}

void AtualizaBancoDados::planeja(QList<std::pair<QString, std::function<void()>>>& acoes,
                                 bool base) {
  // A new file gets every base table first, then the initial data, so later steps find the tables
  // they alter.
  if (base) {
    for (const QString& nome : tabelasBase()) {
      acoes.append({nome, [this, nome] { CriaTabela(nome, colunasBase(nome)); }});
    }
    acoes.append({QStringLiteral("dados iniciais"), [this] {
                    for (const char* s : comandosIniciais()) sql(QString::fromUtf8(s));
                  }});
  }
  static const int passos[] = {1,  2,  4,  6,  7,  8,  9,  10, 11, 12,
                               13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  for (int n : passos) {
    // A step runs when versao_ <= n < limite_. Example: a file at version 16 with limite_ 20 runs
    // steps 16, 17, 18 and 19, so its own version's step runs again.
    if (versao_ <= n && n < limite_)
      acoes.append({QStringLiteral("passo %1").arg(n), [this, n] { passo(n); }});
  }
  // The undo journal is a table of its own that nothing else reads: every
  // current file has it, whatever its version, and the version stays.
  if (limite_ == VersaoAtual)
    acoes.append({DiarioGravacao::nomeTabela(),
                  [this] { CriaTabela(DiarioGravacao::nomeTabela(), DiarioGravacao::colunas()); }});
  // The last action writes limite_ as the file's version. It takes effect only if the whole plan
  // runs and the transaction is confirmed.
  acoes.append({QStringLiteral("versão"), [this] {
                  sql(QStringLiteral("Update systbVersaoDB set NumVersao = ") +
                      QString::number(limite_));
                }});
}

bool AtualizaBancoDados::roda(const QList<std::pair<QString, std::function<void()>>>& acoes) {
  // CriaTabela reads totalAcoes_ and acaoAtual_ to place its share of the bar. Example: with 25
  // actions, the bar shows 4% after the first one.
  totalAcoes_ = int(acoes.size());
  for (acaoAtual_ = 0; acaoAtual_ < totalAcoes_; ++acaoAtual_) {
    acoes[acaoAtual_].second();
    const int p = qMin(99, (acaoAtual_ + 1) * 100 / totalAcoes_);
    progresso(p, QString::number(p) + QStringLiteral("%") + QStringLiteral(" Criando..."));
    // Stops after the first action that leaves the transaction lost; the remaining actions never
    // run.
    if (transacaoPerdida()) return false;
  }
  return true;
}

// A leftover temporary file is removed, and a new one is created and opened. It becomes the
// context's connection, so every sql and CriaTabela call writes to it.
bool AtualizaBancoDados::constroiNovo() {
  ServicoMensagens* msgs = ctx_.servicos().mensagens;
  const QString temporario = ctx_.sPathBancoDados + QStringLiteral(".criando");
  QFile::remove(temporario);  // what an interrupted build left behind
  if (!zuqMDBCriaNovoBancoDados(temporario, ctx_.sSenhaBanco, msgs)) return false;
  auto conexao = std::make_shared<Conexao>();
  if (!conexao->abre(temporario, ctx_.sSenhaBanco, false, ctx_.servicos().relogio)) {
    msgs->critico(QStringLiteral("Não foi possível criar o banco de dados ") +
                  ctx_.sPathBancoDados + QStringLiteral(".\n") + conexao->ultimaMensagem());
    conexao.reset();
    QFile::remove(temporario);
    return false;
  }
  ctx_.cnConexao = conexao;
  bool ok = false;
  {
    // The whole build is one transaction on the temporary file.
    TransacaoGuarda transacao(ctx_, false);
    QList<std::pair<QString, std::function<void()>>> acoes;
    planeja(acoes, true);
    ok = transacao.ativa() && roda(acoes) && transacao.confirma();
  }
  // The reason is read before the connection is released; on failure the message shows it, or
  // shows the rename's reason when the build itself succeeded.
  const QString motivo = ctx_.cnConexao->ultimaMensagem();
  ctx_.cnConexao.reset();
  // The finished file takes the name in one step (replacing an empty file
  // found there).
  QString motivoTroca;
  if (!ok || !substituiArquivo(temporario, ctx_.sPathBancoDados, &motivoTroca)) {
    QFile::remove(temporario);
    msgs->critico(QStringLiteral("Não foi possível criar o banco de dados ") +
                  ctx_.sPathBancoDados + QStringLiteral(".\n") + (ok ? motivoTroca : motivo));
    return false;
  }
  return true;
}

// Runs the plan without base tables on the run's shared connection. On failure it undoes the
// transaction explicitly and takes the reason before undoing, so the file is left as it was.
bool AtualizaBancoDados::atualizaExistente() {
  Conexao& c = *ctx_.cnConexao;
  TransacaoGuarda transacao(ctx_, false);
  if (!transacao.ativa()) return false;
  QList<std::pair<QString, std::function<void()>>> acoes;
  planeja(acoes, false);
  if (!roda(acoes) || !transacao.confirma()) {
    const QString motivo = c.ultimaMensagem();
    transacao.desfaz();
    ctx_.mensagens().critico(
        QStringLiteral("A atualização do banco de dados ") + ctx_.sPathBancoDados +
        QStringLiteral(" não pôde ser concluída e nada foi alterado.\n") + motivo);
    return false;
  }
  return true;
}

// Builds a new file that stops below the given version. It refuses when the file already exists.
// versao_ 0 makes every step below limite_ run, and the undo journal is added only when the
// version equals VersaoAtual.
bool AtualizaBancoDados::criaNaVersao(int versao) {
  QDir().mkpath(ctx_.sPathDados);
  if (QFileInfo::exists(ctx_.sPathBancoDados)) return false;
  limite_ = versao;
  versao_ = 0;
  return constroiNovo();
}

// What an existing file holds, looked at before anything is written.
AtualizaBancoDados::Conteudo AtualizaBancoDados::examinaArquivo(QStringList* faltando) {
  // Table names come from sqlite_master. No rows, or a failed query, means Vazio. Outro means at
  // least one base table is missing, and faltando then names each missing table for the message.
  QStringList tabelas;
  if (auto rs = ctx_.consulta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                              {}, false)) {
    for (; !rs->Fim(); rs->MoveNext()) tabelas << rs->campo(0).toString();
  }
  if (tabelas.isEmpty()) return Conteudo::Vazio;
  for (const QString& nome : tabelasBase())
    if (!tabelas.contains(nome, Qt::CaseInsensitive)) *faltando << nome;
  return faltando->isEmpty() ? Conteudo::Programa : Conteudo::Outro;
}

bool AtualizaBancoDados::abreConexaoDaExecucao() {
  QString vazio;
  std::shared_ptr<Recordset> rs;
  // The gateway's open operation returns 0 on success; any other value ends the run with the file
  // untouched.
  if (ctx_.ExecutaOperacaoADO(opAbreConexao, vazio, rs, trNenhuma, false) == 0) return true;
  ctx_.mensagens().critico(
      QStringLiteral("Não foi possível abrir o banco de dados ") + ctx_.sPathBancoDados +
      QStringLiteral(".\n") + ctx_.dados().ultimaMensagem() +
      QStringLiteral("\nO arquivo não foi alterado. O programa será encerrado."));
  return false;
}

bool AtualizaBancoDados::executa() {
  ServicoProgresso* prog = ctx_.servicos().progresso;
  QDir().mkpath(ctx_.sPathDados);
  bool existe = QFileInfo::exists(ctx_.sPathBancoDados);
  if (prog) {
    prog->inicia(QStringLiteral("Aguarde..."));
    prog->rotulo(QStringLiteral("Aguarde... Verificando Banco de Dados"));
  }
  // The progress bar is always ended through this lambda; it shows 100% only when the run
  // succeeds.
  auto termina = [&](bool ok) {
    if (prog) {
      if (ok) progresso(100, QStringLiteral("100% Criando..."));
      prog->termina();
    }
    return ok;
  };
  if (existe) {
    // The shared connection, kept open for the run.
    if (!abreConexaoDaExecucao()) return termina(false);
    QStringList faltando;
    switch (examinaArquivo(&faltando)) {
      case Conteudo::Vazio:
        // An empty file (0 bytes, or a database without tables) holds
        // nothing to keep: it is built as a new one.
        ctx_.cnConexao.reset();
        existe = false;
        break;
      case Conteudo::Outro:
        ctx_.cnConexao.reset();
        ctx_.mensagens().critico(
            QStringLiteral("O arquivo ") + ctx_.sPathBancoDados +
            QStringLiteral(" não é um banco de dados deste programa: faltam as tabelas ") +
            faltando.join(QStringLiteral(", ")) +
            QStringLiteral(".\nO arquivo não foi alterado. O programa será encerrado."));
        return termina(false);
      case Conteudo::Programa:
        break;
    }
  }
  // An existing file stays at version 1 when its version row cannot be read, so it runs every step
  // from 1 upward.
  versao_ = existe ? 1 : 0;
  if (!existe) {
    // After the build, the run's connection is opened on the finished file before the official
    // payroll tables are inserted.
    if (!constroiNovo() || !abreConexaoDaExecucao()) return termina(false);
    insereTabelasFolhaOficiais(ctx_);
    return termina(true);
  }
  if (auto r = ctx_.consulta(QStringLiteral(" SELECT NumVersao FROM systbVersaoDB"), {}, false);
      r && !r->Fim()) {
    // NumVersao is read as a double and truncated to an int.
    versao_ = int(r->campo(QStringLiteral("NumVersao")).toDouble());
  }
  if (!atualizaExistente()) return termina(false);
  // The official payroll tables a newer program ships, where the file has
  // none on their dates.
  insereTabelasFolhaOficiais(ctx_);
  return termina(true);
}

}  // namespace zuq
