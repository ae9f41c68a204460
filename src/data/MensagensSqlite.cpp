/*
 * Turns an engine error text into Portuguese by its opening phrase. The first table entry whose
 * English prefix starts the message supplies the Portuguese opening. The rest of the message is
 * kept, after a few fixed phrases inside it are translated. Messages that match no prefix go to
 * motivoEmPortugues.
 */
#include "data/MensagensSqlite.h"

#include "util/MotivoErro.h"

#include <utility>

namespace zuq {

QString traduzMensagemSqlite(const QString& m) {
  // Each pair is an English prefix and its Portuguese replacement. Entries without a trailing
  // colon or space match a message that is the whole phrase, which leaves an empty rest.
  static const std::pair<const char*, const char*> tabela[] = {
      {"no such table: ", "Tabela inexistente: "},
      {"no such column: ", "Coluna inexistente: "},
      {"no such function: ", "Função desconhecida: "},
      {"UNIQUE constraint failed: ", "Registro duplicado na chave: "},
      {"table ", "Tabela "},
      {"near ", "Erro de sintaxe perto de "},
      {"ambiguous column name: ", "Nome de coluna ambíguo: "},
      {"database is locked", "O banco de dados está bloqueado por outro programa."},
      {"file is not a database", "O arquivo não é um banco de dados ou a senha está incorreta."},
      {"file is encrypted or is not a database",
       "O arquivo não é um banco de dados ou a senha está incorreta."},
      {"database or disk is full", "O disco está cheio."},
      {"database disk image is malformed", "O banco de dados está danificado."},
      {"unable to open database file", "Não foi possível abrir o arquivo do banco de dados."},
      {"disk I/O error", "Erro de leitura ou gravação no disco."},
      {"access permission denied", "Sem permissão de acesso ao banco de dados."},
      {"out of memory", "Memória insuficiente."},
      {"NOT NULL constraint failed: ", "Valor obrigatório ausente em "},
      {"attempt to write a readonly database", "O banco de dados está somente para leitura."},
      {"cannot commit - no transaction is active", "Não há transação aberta para confirmar."},
      {"cannot rollback - no transaction is active", "Não há transação aberta para desfazer."},
      {"cannot start a transaction within a transaction", "Já existe uma transação aberta."},
      {"interrupted", "Operação interrompida."},
  };
  for (const auto& [en, pt] : tabela) {
    // The keys are plain ASCII, so Latin-1 reads them as written; the Portuguese side holds
    // accented letters and is read as UTF-8 below.
    const QString prefixo = QString::fromLatin1(en);
    if (m.startsWith(prefixo)) {
      QString resto = m.mid(prefixo.size());
      // Worked examples: "near "FROM": syntax error" becomes "Erro de sintaxe perto de "FROM"",
      // and "table t already exists" becomes "Tabela t já existe".
      resto.replace(QLatin1String(": syntax error"), QString());
      resto.replace(QLatin1String(" already exists"), QStringLiteral(" já existe"));
      resto.replace(QLatin1String(" has no column named "), QStringLiteral(" não tem a coluna "));
      return QString::fromUtf8(pt) + resto;
    }
  }
  return motivoEmPortugues(m);
}

}  // namespace zuq
