/*
 * Exports the rows of one or more queries to an XML file and imports such a file back, replacing
 * the current rows of the tables those queries read. Export joins the query results into one
 * recordset and writes it. Import reads the file once, checks that it is well-formed and carries
 * the expected attributes, reads the current data (which becomes the backup and also lists the
 * tables the file may fill), and converts every value before anything changes. It then writes the
 * backup and, inside one transaction, runs the delete commands and inserts the file's rows in
 * batches. XmlImpExp is the entry point: code 1 exports, 2 imports, and any other code does
 * nothing and returns true.
 */
#include "backup/XmlImpExp.h"

#include "context/ContextoSistema.h"
#include "data/DefinicaoEsquema.h"
#include "data/RecordsetXml.h"
#include "data/TransacaoGuarda.h"
#include "services/AvisoProgresso.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/DiaSerial.h"
#include "util/DocumentoXml.h"
#include "util/VersaoArquivo.h"
#include "util/ZUQUtil.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace zuq {

namespace {

// Error numbers passed to textoErro, one per kind of failure: file read, column mapping, value
// conversion, file write and database query.
constexpr int ErroArquivo = 3100;
constexpr int ErroColuna = 3101;
constexpr int ErroValor = 3102;
constexpr int ErroGravacao = 3103;
constexpr int ErroBanco = 3104;

const QString tagOperacao = QStringLiteral("XmlImpExp");

void mostraErro(ContextoSistema& ctx, int numero, const QString& descricao) {
  ctx.mensagens().mensagem(textoErro(QString(), tagOperacao, numero, descricao),
                           IconeMensagem::Critico);
}

// Table names are pasted into SQL text, so only plain identifiers are accepted: "Cli_1" passes,
// while "dbo.Cli" or "Cli x" are refused.
bool nomeValido(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(nome).hasMatch();
}

// Shows a value inside an error message: a byte array as its size, e.g. "<12 bytes>", anything
// else cut to 60 characters.
QString mostraValor(const QVariant& v) {
  if (v.typeId() == QMetaType::QByteArray)
    return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
  return v.toString().left(60);
}

// A value of the file turned into the kind of the column that receives it.
// The rule is the database's own: the kinds are checked (a number, a date, a
// yes/no), while declared text sizes are descriptions, not limits, so
// whatever a table holds can be backed up and restored.
bool converteValor(const QVariant& v, const ColunaRecordset& destino, QVariant* saida) {
  // A null fits every column kind and stays null.
  if (v.isNull()) {
    *saida = QVariant();
    return true;
  }
  const int id = v.typeId();
  const bool numero = id == QMetaType::LongLong || id == QMetaType::Double ||
                      id == QMetaType::Int || id == QMetaType::Bool;
  const bool texto = id == QMetaType::QString;
  bool ok = false;
  switch (destino.tipo) {
    case TipoColuna::Inteiro: {
      // Booleans are stored the database's way, true as -1 and false as 0.
      if (id == QMetaType::Bool) {
        *saida = qlonglong(v.toBool() ? -1 : 0);
        return true;
      }
      if (id == QMetaType::Double) {
        const double d = v.toDouble();
        // Only whole doubles up to 9e15 in size are accepted: 3.0 gives 3, while 3.5 or 1e16 are
        // refused.
        if (d != std::floor(d) || std::abs(d) > 9.0e15) return false;
        *saida = qlonglong(d);
        return true;
      }
      if (id == QMetaType::LongLong || id == QMetaType::Int) {
        *saida = v;
        return true;
      }
      if (!texto) return false;
      // Text is trimmed before parsing, so " 42 " gives 42, while "4.2" is refused.
      const qlonglong n = v.toString().trimmed().toLongLong(&ok);
      if (!ok) return false;
      *saida = n;
      return true;
    }
    case TipoColuna::Double: {
      if (id == QMetaType::Bool) {
        *saida = v.toBool() ? -1.0 : 0.0;
        return true;
      }
      if (!numero && !texto) return false;
      const double d = numero ? v.toDouble() : v.toString().trimmed().toDouble(&ok);
      if (!numero && !ok) return false;
      *saida = d;
      return true;
    }
    case TipoColuna::Booleano: {
      // Any nonzero number is true, so 2 or 0.5 give true; text accepts only true, false, -1, 1 or
      // 0, ignoring case and surrounding spaces.
      if (numero) {
        *saida = v.toDouble() != 0.0;
        return true;
      }
      if (!texto) return false;
      const QString t = v.toString().trimmed().toLower();
      if (t == QLatin1String("true") || t == QLatin1String("-1") || t == QLatin1String("1")) {
        *saida = true;
        return true;
      }
      if (t == QLatin1String("false") || t == QLatin1String("0")) {
        *saida = false;
        return true;
      }
      return false;
    }
    case TipoColuna::Data: {
      QDateTime dt;
      // A date-time is kept, a number other than a boolean is read as a day serial through
      // DiaSerial, and text must be in ISO form, with or without milliseconds.
      if (id == QMetaType::QDateTime)
        dt = v.toDateTime();
      else if (numero && id != QMetaType::Bool)
        dt = DiaSerial::paraDataHora(v.toDouble());
      else if (texto)
        dt = QDateTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
      if (!dt.isValid()) return false;
      *saida = dt;
      return true;
    }
    case TipoColuna::Binario:
      if (id != QMetaType::QByteArray) return false;
      *saida = v;
      return true;
    case TipoColuna::Texto: {
      if (texto) {
        *saida = v;
        return true;
      }
      // Doubles are written in the shortest form that reads back the same (0.1 becomes "0.1");
      // integers and booleans go through toLongLong, so a true becomes "1".
      if (id == QMetaType::Double)
        *saida = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
      else if (numero)
        *saida = QString::number(v.toLongLong());
      else
        return false;
      return true;
    }
  }
  // Reached only for a column kind the switch does not list.
  return false;
}

// Where each column of a file goes: the tables in the order the file names
// them, each with its columns (database names) and the file's column indexes.
class PlanoInsercao {
 public:
  // Builds one group per table from the file's column names, which must read "table.column"; it
  // fails on an unlisted table, an unknown column or a column given twice.
  bool monta(ContextoSistema& ctx, const Recordset& rs, const QStringList& permitidas,
             QString* erro);
  // Every value converted once, before any change, so a refused value is
  // found while the tables are still untouched.
  bool converte(const Recordset& rs, AvisoProgresso& aviso, QString* erro);
  bool insere(ContextoSistema& ctx, AvisoProgresso& aviso, QString* erro, int* inseridos) const;

 private:
  // One per table: the file's column indexes and their destination columns, as parallel lists,
  // plus the INSERT text.
  struct Grupo {
    QString tabela;
    QList<int> indices;
    QList<ColunaRecordset> destinos;
    QString sql;
  };
  // The rows that go, one after another, into the same table: inserted in
  // one go by one prepared statement.
  struct Lote {
    // Index into grupos_.
    int grupo;
    QList<int> linhas;  // the rows of the file
    // Converted values, one list per row, in the group's column order.
    QList<QVariantList> valores;
  };
  QList<Grupo> grupos_;
  QList<Lote> lotes_;
  // Rows to insert across all tables; the denominator of the insert progress.
  int total_ = 0;
};

bool PlanoInsercao::monta(ContextoSistema& ctx, const Recordset& rs, const QStringList& permitidas,
                          QString* erro) {
  // The allowed tables as the database knows them.
  QHash<QString, QHash<QString, ColunaRecordset>> colunasDe;
  QHash<QString, QString> nomeReal;
  for (const QString& t : permitidas) {
    if (!nomeValido(t)) {
      *erro = QStringLiteral("Nome de tabela inválido: ") + t;
      return false;
    }
    // "WHERE 1 = 0" brings no rows but does bring the column list, with each column's database
    // name and kind.
    auto estrutura = ctx.consulta(
        QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" WHERE 1 = 0"), {}, false);
    if (!estrutura) {
      *erro = QStringLiteral("A tabela ") + t + QStringLiteral(" não pôde ser lida: ") +
              ctx.dados().ultimaMensagem();
      return false;
    }
    QHash<QString, ColunaRecordset> colunas;
    // Keyed in lower case so the file's names match whatever their case.
    for (const ColunaRecordset& c : estrutura->colunas()) colunas.insert(c.nome.toLower(), c);
    colunasDe.insert(t.toLower(), colunas);
    nomeReal.insert(t.toLower(), t);
  }
  grupos_.clear();
  QHash<QString, int> grupoDaTabela;
  for (int i = 0; i < rs.quantidadeColunas(); ++i) {
    const QString nome = rs.coluna(i).nome;
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    if (ponto < 0) {
      *erro = QStringLiteral("A coluna \"%1\" do arquivo não diz a que tabela pertence.").arg(nome);
      return false;
    }
    const QString tabela = nome.left(ponto).toLower();
    // For "Clientes.Nome" this gives table "clientes" and column "nome"; at most 99 characters
    // after the dot are kept.
    const QString coluna = nome.mid(ponto + 1, 99).toLower();
    auto t = colunasDe.constFind(tabela);
    if (t == colunasDe.constEnd()) {
      *erro = QStringLiteral(
                  "O arquivo traz dados da tabela \"%1\", que não faz parte desta "
                  "importação (%2).")
                  .arg(nome.left(ponto), permitidas.join(QStringLiteral(", ")));
      return false;
    }
    auto c = t->constFind(coluna);
    if (c == t->constEnd()) {
      *erro = QStringLiteral("A tabela %1 não tem a coluna \"%2\" que o arquivo traz.")
                  .arg(nomeReal.value(tabela), nome.mid(ponto + 1, 99));
      return false;
    }
    // Groups are created in the order their tables first appear among the file's columns; columns
    // of one table need not be next to each other.
    int g = grupoDaTabela.value(tabela, -1);
    if (g < 0) {
      g = int(grupos_.size());
      grupoDaTabela.insert(tabela, g);
      grupos_.append(Grupo{nomeReal.value(tabela), {}, {}, {}});
    }
    Grupo& grupo = grupos_[g];
    // Compares database names, so "T.Nome" and "t.NOME" in one file are caught as the same column.
    for (const ColunaRecordset& ja : grupo.destinos) {
      if (ja.nome.compare(c->nome, Qt::CaseInsensitive) == 0) {
        *erro = QStringLiteral("O arquivo traz a coluna %1.%2 mais de uma vez.")
                    .arg(grupo.tabela, c->nome);
        return false;
      }
    }
    grupo.indices << i;
    grupo.destinos << *c;
  }
  // Only names read from the database go into the statement text.
  for (Grupo& g : grupos_) {
    QStringList nomes, marcas;
    for (const ColunaRecordset& c : g.destinos) {
      nomes << c.nome;
      marcas << QStringLiteral("?");
    }
    // For columns Id and Nome of Clientes this gives "INSERT INTO Clientes (Id, Nome) VALUES (?,
    // ?)".
    g.sql = QStringLiteral("INSERT INTO ") + g.tabela + QStringLiteral(" (") +
            nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
            marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return true;
}

// Rows are walked in the outer loop and groups in the inner one, and consecutive entries of the
// same group share a Lote. If rows 0 and 1 both fill tables A and B, the batches are A[0], B[0],
// A[1], B[1]; if only A has data, there is one batch A[0, 1]. This keeps the file's order of rows
// between the tables.
bool PlanoInsercao::converte(const Recordset& rs, AvisoProgresso& aviso, QString* erro) {
  lotes_.clear();
  total_ = 0;
  const int total = rs.quantidadeLinhas();
  for (int linha = 0; linha < total; ++linha) {
    for (int g = 0; g < grupos_.size(); ++g) {
      const Grupo& grupo = grupos_.at(g);
      QVariantList valores;
      valores.reserve(grupo.indices.size());
      bool temDados = false;
      for (int k = 0; k < grupo.indices.size(); ++k) {
        const QVariant& v = rs.valor(linha, grupo.indices.at(k));
        QVariant convertido;
        if (!converteValor(v, grupo.destinos.at(k), &convertido)) {
          *erro = QStringLiteral(
                      "O valor \"%1\" do registro %2 do arquivo não serve para a coluna "
                      "%3.%4.")
                      .arg(mostraValor(v))
                      .arg(linha + 1)
                      .arg(grupo.tabela, grupo.destinos.at(k).nome);
          return false;
        }
        temDados = temDados || !convertido.isNull();
        valores.append(std::move(convertido));
      }
      // A table whose columns are all null in this row gets nothing.
      if (!temDados) continue;
      if (lotes_.isEmpty() || lotes_.last().grupo != g) lotes_.append({g, {}, {}});
      lotes_.last().linhas.append(linha);
      lotes_.last().valores.append(std::move(valores));
      ++total_;
    }
    // Progress is reported every 128 rows (0, 128, 256 and so on).
    if ((linha & 127) == 0) aviso.avanca(linha, total);
  }
  return true;
}

// Each Lote is sent in chunks of up to 512 rows through executaLote, and progress counts rows done
// across every batch.
bool PlanoInsercao::insere(ContextoSistema& ctx, AvisoProgresso& aviso, QString* erro,
                           int* inseridos) const {
  constexpr qsizetype Bloco = 512;  // rows between two looks at the progress
  qsizetype feitas = 0;
  for (const Lote& lote : lotes_) {
    const Grupo& g = grupos_.at(lote.grupo);
    for (qsizetype inicio = 0; inicio < lote.valores.size(); inicio += Bloco) {
      const auto r = ctx.executaLote(g.sql, lote.valores.mid(inicio, Bloco), false);
      // r.linhas is used as the offset of the failing row inside the chunk; it maps back through
      // lote.linhas to the file's row, shown counting from 1.
      if (!r.ok()) {
        *erro = QStringLiteral("O registro %1 do arquivo não pôde ser incluído em %2: %3")
                    .arg(lote.linhas.at(inicio + qsizetype(r.linhas)) + 1)
                    .arg(g.tabela, ctx.dados().ultimaMensagem());
        return false;
      }
      feitas += qsizetype(r.linhas);
      aviso.avanca(feitas, total_);
    }
  }
  // inseridos may be null.
  if (inseridos) *inseridos = int(feitas);
  return true;
}

// The refusal text: which parameter was checked, the value found in the file and the value
// expected.
QString mensagemIncompativel(const QString& parametro, const QString& recebido,
                             const QString& esperado) {
  return QStringLiteral("Arquivo não é compatível com os dados esperados para importação!") +
         QStringLiteral("\n\n\n") + QStringLiteral("Parâmetro : ") + parametro +
         QStringLiteral("\nValor recebido : ") + recebido + QStringLiteral("\nValor esperado : ") +
         esperado;
}

}  // namespace

// Gives "Vuvovize_ZUQ <descricao> Versao <digits> - yyyyMMddHHmmss"; the version parts are joined
// with no separator, so 1.2.3 gives "123".
QString nomeArquivoXmlPadrao(const QString& descricao, const QDateTime& agora) {
  const BlocoVersao v = VersaoPropria();
  return QStringLiteral("Vuvovize_ZUQ ") + descricao + QStringLiteral(" Versao ") +
         QString::number(v.maior) + QString::number(v.menor) + QString::number(v.revisao) +
         QStringLiteral(" - ") + agora.toString(QStringLiteral("yyyyMMddHHmmss"));
}

// Takes the identifier after the first FROM, with or without brackets: "select * from [Clientes]
// where" gives "Clientes". Gives an empty string when nothing matches.
QString tabelaDaConsulta(const QString& sql) {
  static const QRegularExpression re(QStringLiteral("\\bFROM\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(sql);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Each query runs with the parameter list at its own index, or an empty one when valores is
// shorter. Table names are gathered once each, ignoring case, in the order first seen. The first
// failure returns null, setting erro only when erro is given.
std::shared_ptr<Recordset> juntaConsultas(ContextoSistema& ctx, const QStringList& consultas,
                                          QStringList* tabelas, QString* erro,
                                          const QList<QVariantList>& valores) {
  QList<RecordsetDeTabela> rscol;
  QStringList nomes;
  for (qsizetype i = 0; i < consultas.size(); ++i) {
    const QString& sql = consultas.at(i);
    const QString tabela = tabelaDaConsulta(sql);
    if (tabela.isEmpty()) {
      if (erro) *erro = QStringLiteral("A consulta não diz de que tabela lê: ") + sql.trimmed();
      return nullptr;
    }
    auto rs = ctx.consulta(sql, valores.value(i), true);
    if (!rs) {
      if (erro) *erro = ctx.dados().ultimaMensagem();
      return nullptr;
    }
    rscol.append({tabela, rs});
    if (!nomes.contains(tabela, Qt::CaseInsensitive)) nomes << tabela;
  }
  if (tabelas) *tabelas = nomes;
  return rsJuntaRecordsets(rscol);
}

// Progress runs 0–30 while reading and 30–100 while writing; an empty written path means the write
// failed. If the queries fail with no message text, nothing is shown.
bool exportaXml(ContextoSistema& ctx, const QStringList& consultas, const QString& arquivo,
                QString* gravado, int* registros, const QList<QVariantList>& valores) {
  AvisoProgresso aviso(ctx.servicos().progresso, QStringLiteral("Exportando para XML..."));
  aviso.etapa(QStringLiteral("Aguarde... Lendo as tabelas"), 0, 30);
  QString erro;
  auto junto = juntaConsultas(ctx, consultas, nullptr, &erro, valores);
  if (!junto) {
    if (!erro.isEmpty()) mostraErro(ctx, ErroBanco, erro);
    return false;
  }
  aviso.etapa(QStringLiteral("Aguarde... Gravando o arquivo XML"), 30, 100);
  QString caminho;
  ResultsetTOXML(*junto, arquivo, ctx.relogio().agora(), QString(), &caminho, &erro,
                 [&aviso](int feitas, int total) { aviso.avanca(feitas, total); });
  if (caminho.isEmpty()) {
    mostraErro(ctx, ErroGravacao, erro);
    return false;
  }
  aviso.conclui();
  if (gravado) *gravado = caminho;
  if (registros) *registros = junto->quantidadeLinhas();
  return true;
}

bool importaXml(ContextoSistema& ctx, const ImportacaoXml& d, int* inseridos, QString* backup) {
  ServicoMensagens& msg = ctx.mensagens();
  AvisoProgresso aviso(ctx.servicos().progresso, QStringLiteral("Importando o arquivo XML..."));

  // The file is read once: its rows, whether it is well-formed, and the
  // attributes the checks look at.
  aviso.etapa(QStringLiteral("Aguarde... Lendo o arquivo XML"), 0, 30);
  // A file that cannot be opened leaves bytes empty and is then handled like a malformed file.
  QByteArray bytes;
  {
    QFile f(d.arquivo);
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
  }
  LeituraXml leitura;
  // encontrados holds rs:name at index 0 and the caller's attribute at index 1 when one is set;
  // value() gives an empty string for a missing one.
  leitura.procurados << QStringLiteral("rs:name");
  const bool comAtributo = !d.atributoNome.trimmed().isEmpty();
  if (comAtributo) leitura.procurados << d.atributoNome;
  leitura.progresso = [&aviso](qint64 lidos, qint64 total) { aviso.avanca(lidos, total); };
  QString erroLeitura;
  auto rs = RecordsetXml::deXml(bytes, &erroLeitura, &leitura);
  if (!leitura.bemFormado || bytes.isEmpty()) {
    // The reason, line and source of the first error, as the file is written.
    DocumentoXml doc;
    // If DocumentoXml still loads the file, the function goes on and the later checks decide.
    if (!doc.carrega(d.arquivo)) {
      msg.mensagem(QStringLiteral("Arquivo fora do padrão!\n\nErro:") + doc.erroMotivo +
                       QStringLiteral("\nLinha:") + QString::number(doc.erroLinha) +
                       QStringLiteral(" - ") + QString::number(doc.erroColuna) +
                       QStringLiteral("\nSCR:") + doc.erroFonte,
                   IconeMensagem::Critico);
      return false;
    }
  }
  if (comAtributo) {
    const QString valor = leitura.encontrados.value(1);
    if (valor != d.atributoValor) {
      msg.mensagem(mensagemIncompativel(d.atributoNome, valor, d.atributoValor),
                   IconeMensagem::Critico);
      return false;
    }
  }
  // rs:name may look like "Clientes.Nome"; only the part before the dot, "Clientes", is compared
  // with nomeTabela.
  QString tabela = leitura.encontrados.value(0);
  if (const qsizetype ponto = tabela.indexOf(QLatin1Char('.')); ponto >= 0)
    tabela = tabela.left(ponto);
  if (tabela.trimmed().compare(d.nomeTabela.trimmed(), Qt::CaseInsensitive) != 0) {
    msg.mensagem(mensagemIncompativel(QStringLiteral("rs:name"), tabela, d.nomeTabela),
                 IconeMensagem::Critico);
    return false;
  }

  // The current data: it is the backup, and its tables are the only ones
  // the file may fill.
  aviso.etapa(QStringLiteral("Aguarde... Lendo os dados atuais"), 30, 40);
  QStringList permitidas;
  QString erro;
  // permitidas comes from the export queries, so the file can fill only the tables those queries
  // read.
  auto atual = juntaConsultas(ctx, d.consultas, &permitidas, &erro, d.valoresConsultas);
  if (!atual) {
    if (!erro.isEmpty()) mostraErro(ctx, ErroBanco, erro);
    return false;
  }
  // The reason the file's rows could not be built, reported only once the current data has been
  // read.
  if (!rs) {
    mostraErro(ctx, ErroArquivo, QStringLiteral("O arquivo não pôde ser lido: ") + erroLeitura);
    return false;
  }
  aviso.etapa(QStringLiteral("Aguarde... Conferindo os registros"), 40, 45);
  PlanoInsercao plano;
  if (!plano.monta(ctx, *rs, permitidas, &erro)) {
    mostraErro(ctx, ErroColuna, erro);
    return false;
  }
  if (!plano.converte(*rs, aviso, &erro)) {
    mostraErro(ctx, ErroValor, erro);
    return false;
  }
  // Delete commands are paired with their parameter lists by index.
  QList<ComandoXml> exclusoes;
  for (qsizetype i = 0; i < d.exclusoes.size(); ++i)
    exclusoes.append({d.exclusoes.at(i), d.valoresExclusoes.value(i)});
  // The caller's optional check may refuse the file or change the delete list before anything is
  // written.
  if (d.verificaArquivo) {
    if (const auto recusa = d.verificaArquivo(*rs, &exclusoes)) {
      msg.mensagem(mensagemIncompativel(recusa->parametro, recusa->recebido, recusa->esperado),
                   IconeMensagem::Critico);
      return false;
    }
  }

  aviso.etapa(QStringLiteral("Aguarde... Gravando a cópia de segurança"), 45, 60);
  QString gravado;
  // The backup goes next to the working file under the name caminhoTrabalho + " - Backup"; a
  // failure here stops the import before any delete.
  ResultsetTOXML(*atual, d.caminhoTrabalho + QStringLiteral(" - Backup"), ctx.relogio().agora(),
                 QString(), &gravado, &erro,
                 [&aviso](int feitas, int total) { aviso.avanca(feitas, total); });
  if (gravado.isEmpty()) {
    mostraErro(ctx, ErroGravacao,
               erro + QStringLiteral("\nNada foi importado: sem a cópia de segurança os dados "
                                     "atuais não são apagados."));
    return false;
  }
  if (backup) *backup = gravado;
  // The current rows are no longer needed once written, so they are released before the
  // transaction.
  atual.reset();

  // The tables change as a whole or not at all.
  TransacaoGuarda transacao(ctx, true);
  // Returns false with no message of its own when no transaction could be started.
  if (!transacao.ativa()) return false;
  // An optional caller step inside the transaction; a false stops the import before the deletes.
  if (d.antesDeExcluir && !d.antesDeExcluir(ctx)) return false;
  aviso.etapa(QStringLiteral("Aguarde... Apagando os dados atuais"), 60, 65);
  for (const ComandoXml& c : exclusoes) {
    // Any failed delete returns false without going on to the inserts.
    if (!ctx.executa(c.sql, c.valores, true).ok()) return false;
  }
  aviso.etapa(QStringLiteral("Aguarde... Incluindo os registros"), 65, 100);
  if (!plano.insere(ctx, aviso, &erro, inseridos)) {
    mostraErro(ctx, ErroBanco, erro);
    return false;
  }
  // Progress is concluded only after the commit succeeds.
  if (!transacao.confirma()) return false;
  aviso.conclui();
  return true;
}

// Wraps the separate arguments into an ImportacaoXml; sNomeArquivo is passed by reference because
// an empty one is replaced with the default name.
bool XmlImpExp(ContextoSistema& ctx, ZUQUtil& util, int Importa_Exporta,
               const QStringList& sQuery_Exportar, const QStringList& sQuery_Delete,
               const QString& sNomeTabela, QString& sNomeArquivo, const QString& sDescNomeArquivo,
               const QString& sAtributoXML_NomeCampo, const QString& sAtributoXML_ValorEsperado) {
  ImportacaoXml modelo;
  modelo.consultas = sQuery_Exportar;
  modelo.exclusoes = sQuery_Delete;
  modelo.nomeTabela = sNomeTabela;
  modelo.atributoNome = sAtributoXML_NomeCampo;
  modelo.atributoValor = sAtributoXML_ValorEsperado;
  return XmlImpExp(ctx, util, Importa_Exporta, std::move(modelo), sNomeArquivo, sDescNomeArquivo);
}

bool XmlImpExp(ContextoSistema& ctx, ZUQUtil& util, int Importa_Exporta, ImportacaoXml modelo,
               QString& sNomeArquivo, const QString& sDescNomeArquivo) {
  // Only codes 1 (export) and 2 (import) do anything.
  if (Importa_Exporta != 1 && Importa_Exporta != 2) return true;
  ServicoMensagens& msg = ctx.mensagens();
  // The default name is written back into the caller's sNomeArquivo.
  if (sNomeArquivo.trimmed().isEmpty())
    sNomeArquivo = nomeArquivoXmlPadrao(sDescNomeArquivo, ctx.relogio().agora());
  // Working folder: sPathDados when set, otherwise the current directory.
  const QString pasta = ctx.sPathDados.isEmpty() ? QDir::currentPath() : ctx.sPathDados;
  const QString caminhoTrabalho = QDir(pasta).filePath(sNomeArquivo);

  if (Importa_Exporta == 1) {
    util.xFileName = caminhoTrabalho;
    util.xFilter = QStringLiteral("*.XML");
    util.xInitDir = pasta;
    // The dialog counts as confirmed only when it returns true, xRetValue is "1" and a file name
    // came back.
    if (!util.zuqCommonDialog(ZUQUtil::DialogoSalvar) || util.xRetValue != QLatin1String("1") ||
        util.xFileName.isEmpty()) {
      msg.mensagem(QStringLiteral("Nome do arquivo inválido. Não foi salvo!"),
                   IconeMensagem::Critico);
      return false;
    }
    return exportaXml(ctx, modelo.consultas, util.xFileName, nullptr, nullptr,
                      modelo.valoresConsultas);
  }

  const QString pergunta =
      QStringLiteral(
          "TODOS as informações serão substituidas pelos dados contidos no arquivo "
          "(xml) a ser importado.\n\nSerá criado um arquivo de backup com os dados "
          "atuais antes da importação. \n") +
      QDir::toNativeSeparators(caminhoTrabalho) + QStringLiteral(" - BackUp.XML") +
      QStringLiteral("\n\nDeseja continuar?");
  // The question defaults to No, so only an explicit Yes goes on.
  if (msg.mensagem(pergunta, IconeMensagem::Critico, BotoesMensagem::SimNao, QString(),
                   RespostaMensagem::Nao) != RespostaMensagem::Sim)
    return false;
  // The open dialog starts in the working folder with a "*.XML" pattern.
  util.xFileName = QDir(pasta).filePath(QStringLiteral("*.XML"));
  util.xFilter = QStringLiteral("*.XML");
  util.xInitDir = pasta;
  if (!util.zuqCommonDialog(ZUQUtil::DialogoAbrir) || util.xRetValue != QLatin1String("1") ||
      util.xFileName.isEmpty()) {
    msg.mensagem(QStringLiteral("Arquivo Inválido, não será importado!"), IconeMensagem::Critico);
    return false;
  }
  modelo.arquivo = util.xFileName;
  modelo.caminhoTrabalho = caminhoTrabalho;
  return importaXml(ctx, modelo);
}

}  // namespace zuq
