#include "backup/XmlImpExp.h"

#include "context/ContextoSistema.h"
#include "data/DefinicaoEsquema.h"
#include "data/RecordsetXml.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "services/ServicoProgresso.h"
#include "util/DiaSerial.h"
#include "util/DocumentoXml.h"
#include "util/VersaoArquivo.h"
#include "util/ZUQUtil.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <climits>
#include <cmath>

namespace zuq {

namespace {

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

bool nomeValido(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(nome).hasMatch();
}

QString mostraValor(const QVariant& v) {
  if (v.typeId() == QMetaType::QByteArray)
    return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
  return v.toString().left(60);
}

// A value of the file turned into the kind of the column that receives it.
bool converte(const QVariant& v, const ColunaRecordset& destino, QVariant* saida) {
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
      if (id == QMetaType::Bool) {
        *saida = qlonglong(v.toBool() ? -1 : 0);
        return true;
      }
      if (id == QMetaType::Double) {
        const double d = v.toDouble();
        if (d != std::floor(d) || std::abs(d) > 9.0e15) return false;
        *saida = qlonglong(d);
        return true;
      }
      if (!numero && !texto) return false;
      const qlonglong n = v.toString().trimmed().toLongLong(&ok);
      if (!ok) return false;
      if (destino.tipoDado == adSmallInt && (n < -32768 || n > 32767)) return false;
      if (destino.tipoDado == adInteger && (n < INT_MIN || n > INT_MAX)) return false;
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
      QString t;
      if (texto)
        t = v.toString();
      else if (id == QMetaType::Double)
        t = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
      else if (numero)
        t = QString::number(v.toLongLong());
      else
        return false;
      if (destino.tipoDado == adVarWChar && destino.tamanho > 0 && t.size() > destino.tamanho)
        return false;
      *saida = t;
      return true;
    }
  }
  return false;
}

// Where each column of a file goes: the tables in the order the file names
// them, each with its columns (database names) and the file's column indexes.
class PlanoInsercao {
 public:
  bool monta(ContextoSistema& ctx, const Recordset& rs, const QStringList& permitidas,
             QString* erro);
  // Every value converted once, so a refused value is found before any change.
  bool validaValores(const Recordset& rs, QString* erro) const;
  bool insere(ContextoSistema& ctx, const Recordset& rs, QString* erro, int* inseridos) const;

 private:
  struct Grupo {
    QString tabela;
    QList<int> indices;
    QList<ColunaRecordset> destinos;
    QString sql;
  };
  bool valoresDaLinha(const Recordset& rs, int linha, const Grupo& g, QVariantList* valores,
                      bool* temDados, QString* erro) const;
  QList<Grupo> grupos_;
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
    auto estrutura = ctx.consulta(
        QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" WHERE 1 = 0"), {}, false);
    if (!estrutura) {
      *erro = QStringLiteral("A tabela ") + t + QStringLiteral(" não pôde ser lida: ") +
              ctx.dados().ultimaMensagem();
      return false;
    }
    QHash<QString, ColunaRecordset> colunas;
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
    int g = grupoDaTabela.value(tabela, -1);
    if (g < 0) {
      g = int(grupos_.size());
      grupoDaTabela.insert(tabela, g);
      grupos_.append(Grupo{nomeReal.value(tabela), {}, {}, {}});
    }
    Grupo& grupo = grupos_[g];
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
    g.sql = QStringLiteral("INSERT INTO ") + g.tabela + QStringLiteral(" (") +
            nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
            marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return true;
}

bool PlanoInsercao::valoresDaLinha(const Recordset& rs, int linha, const Grupo& g,
                                   QVariantList* valores, bool* temDados, QString* erro) const {
  valores->clear();
  *temDados = false;
  for (int k = 0; k < g.indices.size(); ++k) {
    const QVariant v = rs.valor(linha, g.indices.at(k));
    QVariant convertido;
    if (!converte(v, g.destinos.at(k), &convertido)) {
      *erro = QStringLiteral(
                  "O valor \"%1\" do registro %2 do arquivo não serve para a coluna "
                  "%3.%4.")
                  .arg(mostraValor(v))
                  .arg(linha + 1)
                  .arg(g.tabela, g.destinos.at(k).nome);
      return false;
    }
    if (!convertido.isNull()) *temDados = true;
    valores->append(convertido);
  }
  return true;
}

bool PlanoInsercao::validaValores(const Recordset& rs, QString* erro) const {
  QVariantList valores;
  bool temDados = false;
  for (int linha = 0; linha < rs.quantidadeLinhas(); ++linha)
    for (const Grupo& g : grupos_)
      if (!valoresDaLinha(rs, linha, g, &valores, &temDados, erro)) return false;
  return true;
}

bool PlanoInsercao::insere(ContextoSistema& ctx, const Recordset& rs, QString* erro,
                           int* inseridos) const {
  ServicoProgresso* progresso = ctx.servicos().progresso;
  const int total = rs.quantidadeLinhas();
  int n = 0;
  QVariantList valores;
  bool temDados = false;
  if (progresso && total < 1000) progresso = nullptr;
  if (progresso) progresso->inicia(QStringLiteral("Importando o arquivo XML..."));
  for (int linha = 0; linha < total; ++linha) {
    for (const Grupo& g : grupos_) {
      if (!valoresDaLinha(rs, linha, g, &valores, &temDados, erro)) {
        if (progresso) progresso->termina();
        return false;
      }
      // A table whose columns are all null in this row gets nothing.
      if (!temDados) continue;
      const auto r = ctx.executa(g.sql, valores, false);
      if (!r.ok()) {
        if (progresso) progresso->termina();
        *erro = QStringLiteral("O registro %1 do arquivo não pôde ser incluído em %2: %3")
                    .arg(linha + 1)
                    .arg(g.tabela, ctx.dados().ultimaMensagem());
        return false;
      }
      ++n;
    }
    if (progresso && linha % 500 == 0) progresso->percentual(int(qint64(linha) * 100 / total));
  }
  if (progresso) progresso->termina();
  if (inseridos) *inseridos = n;
  return true;
}

QString mensagemIncompativel(const QString& parametro, const QString& recebido,
                             const QString& esperado) {
  return QStringLiteral("Arquivo não é compatível com os dados esperados para importação!") +
         QStringLiteral("\n\n\n") + QStringLiteral("Parâmetro : ") + parametro +
         QStringLiteral("\nValor recebido : ") + recebido + QStringLiteral("\nValor esperado : ") +
         esperado;
}

}  // namespace

QString nomeArquivoXmlPadrao(const QString& descricao, const QDateTime& agora) {
  const BlocoVersao v = VersaoPropria();
  return QStringLiteral("Vuvovize_ZUQ ") + descricao + QStringLiteral(" Versao ") +
         QString::number(v.maior) + QString::number(v.menor) + QString::number(v.revisao) +
         QStringLiteral(" - ") + agora.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString tabelaDaConsulta(const QString& sql) {
  static const QRegularExpression re(QStringLiteral("\\bFROM\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(sql);
  return m.hasMatch() ? m.captured(1) : QString();
}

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

bool exportaXml(ContextoSistema& ctx, const QStringList& consultas, const QString& arquivo,
                QString* gravado, int* registros, const QList<QVariantList>& valores) {
  QString erro;
  auto junto = juntaConsultas(ctx, consultas, nullptr, &erro, valores);
  if (!junto) {
    if (!erro.isEmpty()) mostraErro(ctx, ErroBanco, erro);
    return false;
  }
  QString caminho;
  ResultsetTOXML(*junto, arquivo, ctx.relogio().agora(), QString(), &caminho, &erro);
  if (caminho.isEmpty()) {
    mostraErro(ctx, ErroGravacao, erro);
    return false;
  }
  if (gravado) *gravado = caminho;
  if (registros) *registros = junto->quantidadeLinhas();
  return true;
}

bool importaXml(ContextoSistema& ctx, const ImportacaoXml& d, int* inseridos, QString* backup) {
  ServicoMensagens& msg = ctx.mensagens();
  DocumentoXml doc;
  if (!doc.carrega(d.arquivo)) {
    msg.mensagem(QStringLiteral("Arquivo fora do padrão!\n\nErro:") + doc.erroMotivo +
                     QStringLiteral("\nLinha:") + QString::number(doc.erroLinha) +
                     QStringLiteral(" - ") + QString::number(doc.erroColuna) +
                     QStringLiteral("\nSCR:") + doc.erroFonte,
                 IconeMensagem::Critico);
    return false;
  }
  if (!d.atributoNome.trimmed().isEmpty()) {
    const QString valor = Busca_Valor_Node(doc, d.atributoNome);
    if (valor != d.atributoValor) {
      msg.mensagem(mensagemIncompativel(d.atributoNome, valor, d.atributoValor),
                   IconeMensagem::Critico);
      return false;
    }
  }
  QString tabela = Busca_Valor_Node(doc, QStringLiteral("rs:name"));
  if (const qsizetype ponto = tabela.indexOf(QLatin1Char('.')); ponto >= 0)
    tabela = tabela.left(ponto);
  if (tabela.trimmed().compare(d.nomeTabela.trimmed(), Qt::CaseInsensitive) != 0) {
    msg.mensagem(mensagemIncompativel(QStringLiteral("rs:name"), tabela, d.nomeTabela),
                 IconeMensagem::Critico);
    return false;
  }

  // The current data first: it is the backup, and its tables are the only
  // ones the file may fill.
  QStringList permitidas;
  QString erro;
  auto atual = juntaConsultas(ctx, d.consultas, &permitidas, &erro, d.valoresConsultas);
  if (!atual) {
    if (!erro.isEmpty()) mostraErro(ctx, ErroBanco, erro);
    return false;
  }
  auto rs = RecordsetXml::deXml(doc.bytes(), &erro);
  if (!rs) {
    mostraErro(ctx, ErroArquivo, QStringLiteral("O arquivo não pôde ser lido: ") + erro);
    return false;
  }
  PlanoInsercao plano;
  if (!plano.monta(ctx, *rs, permitidas, &erro)) {
    mostraErro(ctx, ErroColuna, erro);
    return false;
  }
  if (!plano.validaValores(*rs, &erro)) {
    mostraErro(ctx, ErroValor, erro);
    return false;
  }
  QList<ComandoXml> exclusoes;
  for (qsizetype i = 0; i < d.exclusoes.size(); ++i)
    exclusoes.append({d.exclusoes.at(i), d.valoresExclusoes.value(i)});
  if (d.verificaArquivo) {
    if (const auto recusa = d.verificaArquivo(*rs, &exclusoes)) {
      msg.mensagem(mensagemIncompativel(recusa->parametro, recusa->recebido, recusa->esperado),
                   IconeMensagem::Critico);
      return false;
    }
  }

  QString gravado;
  ResultsetTOXML(*atual, d.caminhoTrabalho + QStringLiteral(" - Backup"), ctx.relogio().agora(),
                 QString(), &gravado, &erro);
  if (gravado.isEmpty()) {
    mostraErro(ctx, ErroGravacao,
               erro + QStringLiteral("\nNada foi importado: sem a cópia de segurança os dados "
                                     "atuais não são apagados."));
    return false;
  }
  if (backup) *backup = gravado;

  // The tables change as a whole or not at all.
  TransacaoGuarda transacao(ctx, true);
  if (!transacao.ativa()) return false;
  if (d.antesDeExcluir && !d.antesDeExcluir(ctx)) return false;
  for (const ComandoXml& c : exclusoes) {
    if (!ctx.executa(c.sql, c.valores, true).ok()) return false;
  }
  if (!plano.insere(ctx, *rs, &erro, inseridos)) {
    mostraErro(ctx, ErroBanco, erro);
    return false;
  }
  return transacao.confirma();
}

bool RecordsetToDB(ContextoSistema& ctx, const Recordset& rsResult,
                   const QStringList& tabelasPermitidas, QString* erro, int* inseridos) {
  PlanoInsercao plano;
  QString e;
  const bool ok = plano.monta(ctx, rsResult, tabelasPermitidas, &e) &&
                  plano.validaValores(rsResult, &e) && plano.insere(ctx, rsResult, &e, inseridos);
  if (!ok && erro) *erro = e;
  return ok;
}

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
  if (Importa_Exporta != 1 && Importa_Exporta != 2) return true;
  ServicoMensagens& msg = ctx.mensagens();
  if (sNomeArquivo.trimmed().isEmpty())
    sNomeArquivo = nomeArquivoXmlPadrao(sDescNomeArquivo, ctx.relogio().agora());
  const QString pasta = ctx.sPathDados.isEmpty() ? QDir::currentPath() : ctx.sPathDados;
  const QString caminhoTrabalho = QDir(pasta).filePath(sNomeArquivo);

  if (Importa_Exporta == 1) {
    util.xFileName = caminhoTrabalho;
    util.xFilter = QStringLiteral("*.XML");
    util.xInitDir = pasta;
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
  if (msg.mensagem(pergunta, IconeMensagem::Critico, BotoesMensagem::SimNao, QString(),
                   RespostaMensagem::Nao) != RespostaMensagem::Sim)
    return false;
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
