/*
 * Keeps the contacts table tbCadAgenda: it lists groups, columns and search results, loads one
 * contact, saves, deletes, and imports or exports XML. A contact is keyed by Nome and Grupo.
 * Preencher records the loaded key in nomeCarregado_ and grupoCarregado_, and Gravar and Excluir
 * use that key to choose the row to update or delete. Novo clears it, so the next save adds a row.
 * Contacts with SolicitaSenha call the login callback before they are loaded, written over or
 * exported. Birth dates are stored as day numbers, with 0 meaning none.
 */
#include "contacts/CadastroContato.h"

#include "backup/XmlImpExp.h"
#include "context/ConfirmaExclusao.h"
#include "context/ContextoSistema.h"
#include "data/FuncoesJet.h"
#include "data/RegistroGravacao.h"
#include "data/TransacaoGuarda.h"
#include "services/ServicoMensagens.h"
#include "util/DiaSerial.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>

namespace zuq {

namespace {

// The masked birth-date box's empty text; textoDataNasc returns it when there is no date.
const QString Tabela = QStringLiteral("tbCadAgenda");
const QString DataVazia = QStringLiteral("__/__/____");

// The search text as a LIKE pattern that matches it anywhere, literally.
QString padraoPesquisa(const QString& texto) {
  QString t = texto.trimmed();
  // Backslashes are doubled first so the escapes added next for % and _ are not doubled too;
  // "50%_a" becomes "%50\%\_a%", read literally through ESCAPE '\' in pesquisa.
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return QLatin1Char('%') + t + QLatin1Char('%');
}

// An empty group or GrupoTodos means no group filter in pesquisa and, through the same test, in
// Gravar's refusal.
bool todosOsGrupos(const QString& grupo) {
  return grupo.trimmed().isEmpty() || grupo == GrupoTodos;
}

}  // namespace

CadastroContato::CadastroContato(ContextoSistema& ctx) : ctx_(ctx) {}

QStringList CadastroContato::grupos(ContextoSistema& ctx) {
  QStringList lista;
  auto rs = ctx.consulta(QStringLiteral("select distinct(Grupo) from tbCadAgenda "));
  if (!rs) return lista;
  for (; !rs->Fim(); rs->MoveNext()) {
    // Trimming can make two stored values equal, so duplicates and empty groups are dropped here
    // as well as by distinct.
    const QString g = rs->campo(0).toString().trimmed();
    if (!g.isEmpty() && !lista.contains(g)) lista << g;
  }
  // Groups are sorted by Brazilian Portuguese collation, ignoring case, so accented names sort
  // next to their plain letters.
  QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
  colacao.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(lista.begin(), lista.end(),
            [&](const QString& a, const QString& b) { return colacao.compare(a, b) < 0; });
  return lista;
}

QStringList CadastroContato::colunas(ContextoSistema& ctx) {
  QStringList lista;
  // The condition 0 = 1 returns no rows, only the result's column names.
  if (auto rs = ctx.consulta(QStringLiteral("select * from tbCadAgenda where 0 = 1")))
    for (const auto& c : rs->colunas()) lista << c.nome.trimmed();
  return lista;
}

QStringList CadastroContato::CarregaGrupoNota() const {
  return QStringList{GrupoTodos} + grupos(ctx_);
}

QStringList CadastroContato::ExibirColunas() const { return colunas(ctx_).mid(1); }

QList<ItemAgenda> CadastroContato::pesquisa(ContextoSistema& ctx, const QString& texto,
                                            const QString& grupo) {
  QString sql = QStringLiteral("select Grupo, Nome, SolicitaSenha from tbCadAgenda where ");
  QVariantList valores;
  // The group is bound before the name pattern, so the values follow the order of the placeholders
  // in the SQL.
  if (!todosOsGrupos(grupo)) {
    sql += QStringLiteral("Grupo = ? AND ");
    valores << grupo.trimmed();
  }
  sql += QStringLiteral("Nome like ? ESCAPE '\\' Order by Nome, Grupo");
  valores << padraoPesquisa(texto);
  QList<ItemAgenda> itens;
  auto rs = ctx.consulta(sql, valores);
  if (!rs) return itens;
  itens.reserve(rs->quantidadeLinhas());
  for (int l = 0; l < rs->quantidadeLinhas(); ++l)
    itens.append(
        {rs->valor(l, 0).toString(), rs->valor(l, 1).toString(), rs->valor(l, 2).toBool()});
  return itens;
}

QList<ItemAgenda> CadastroContato::CarregarcboTituloPorString(const QString& texto,
                                                              const QString& grupo) const {
  return pesquisa(ctx_, texto, grupo);
}

Contato CadastroContato::contatoDoRegistro(const Recordset& rs) {
  Contato c;
  c.Grupo = rs.texto(QStringLiteral("Grupo"));
  c.Nome = rs.texto(QStringLiteral("Nome"));
  c.TelCelFax = rs.texto(QStringLiteral("TelCelFax"));
  c.TelCasa = rs.texto(QStringLiteral("TelCasa"));
  c.TelComercial = rs.texto(QStringLiteral("TelComercial"));
  c.TelFax = rs.texto(QStringLiteral("TelFax"));
  c.TelOutros = rs.texto(QStringLiteral("TelOutros"));
  c.Email = rs.texto(QStringLiteral("Email"));
  c.Endereco = rs.texto(QStringLiteral("Endereco"));
  c.Observacao = rs.texto(QStringLiteral("Observacao"));
  c.Nota = rs.texto(QStringLiteral("Nota"));
  c.DataNasc = rs.campo(QStringLiteral("DataNasc")).toInt();
  c.SolicitaSenha = rs.campo(QStringLiteral("SolicitaSenha")).toBool();
  return c;
}

std::optional<Contato> CadastroContato::leContato(ContextoSistema& ctx, const QString& grupo,
                                                  const QString& nome, bool* erro) {
  // A failed query gives nullopt with *erro true; a missing row gives nullopt with *erro false.
  if (erro) *erro = false;
  auto rs = ctx.consulta(QStringLiteral("select * from tbCadAgenda where Nome= ? AND Grupo = ?"),
                         {nome, grupo});
  if (!rs) {
    if (erro) *erro = true;
    return std::nullopt;
  }
  if (rs->Fim()) return std::nullopt;
  return contatoDoRegistro(*rs);
}

bool CadastroContato::existeContatoProtegido(ContextoSistema& ctx) {
  auto rs =
      ctx.consulta(QStringLiteral("select Count(*) from tbCadAgenda where SolicitaSenha <> 0"));
  // Also false when the query fails or returns no row.
  return rs && !rs->Fim() && rs->campo(0).toLongLong() > 0;
}

CadastroContato::Carga CadastroContato::Preencher(const QString& grupo, const QString& nome,
                                                  const SolicitaLoginContato& login,
                                                  Contato* contato) {
  // Clearing first means any failure below leaves no contact loaded.
  Novo();
  if (nome.trimmed().isEmpty()) return Carga::NaoEncontrado;
  bool erro = false;
  const auto c = leContato(ctx_, grupo, nome, &erro);
  if (erro) return Carga::Erro;
  if (!c) return Carga::NaoEncontrado;
  // The row decides, not the list: a contact protected since the list was
  // filled still asks.
  if (c->SolicitaSenha && !(login && login())) return Carga::LoginRecusado;
  // The key is taken from the stored row, not from the arguments.
  nomeCarregado_ = c->Nome;
  grupoCarregado_ = c->Grupo;
  if (contato) *contato = *c;
  estado_.limpa();
  return Carga::Carregado;
}

void CadastroContato::Novo() {
  nomeCarregado_.clear();
  grupoCarregado_.clear();
  estado_.limpa();
}

bool CadastroContato::Gravar(const Contato& formulario, const QString& textoNascimento,
                             const SolicitaLoginContato& login) {
  ServicoMensagens& m = ctx_.mensagens();
  const QString nome = formulario.Nome.trimmed();
  const QString grupo = formulario.Grupo.trimmed();
  if (nome.isEmpty()) {
    m.critico(QStringLiteral("Informe o Nome"));
    return false;
  }
  if (grupo.isEmpty() || grupo == GrupoTodos) {
    m.critico(QStringLiteral("Informe o Grupo"));
    return false;
  }
  const auto dataNasc = leDataNasc(textoNascimento);
  if (!dataNasc) {
    m.critico(QStringLiteral("Data de nascimento inválida"));
    return false;
  }
  // Empty for a new contact, which skips the rename question and the target lookup.
  const QString original = nomeCarregado_;
  if (!original.trimmed().isEmpty() && original.trimmed() != nome) {
    const QString pergunta = QStringLiteral(
                                 "O nome original foi alterado, deseja continuar?\r\n\r\n"
                                 "De:") +
                             original.trimmed() + QStringLiteral("\r\nPara: ") + nome;
    // Declining the rename writes nothing.
    if (!m.pergunta(pergunta, QString(), IconeMensagem::Critico)) return false;
  }

  // The row the save writes: the loaded name in the form's group (a new
  // contact is always added).
  bool atualiza = false;
  if (!original.isEmpty()) {
    bool erro = false;
    const auto alvo = leContato(ctx_, grupo, original, &erro);
    if (erro) return false;
    // If the loaded name no longer exists in the form's group, atualiza stays false and the save
    // adds a row.
    atualiza = alvo.has_value();
    // Another contact of that name in the group the form now shows: when it
    // is protected, its password comes before it is written over.
    const bool outro = comparaTextoJet(alvo ? alvo->Grupo : grupo, grupoCarregado_) != 0;
    if (alvo && outro && alvo->SolicitaSenha && !(login && login())) return false;
  }
  // The new key must not be another contact's.
  const bool mesmaLinha = atualiza && comparaTextoJet(original, nome) == 0;
  if (!mesmaLinha) {
    bool erro = false;
    const auto existente = leContato(ctx_, grupo, nome, &erro);
    if (erro) return false;
    if (existente) {
      m.critico(QStringLiteral("Já existe um contato com o nome ") + nome +
                QStringLiteral(" no grupo ") + existente->Grupo.trimmed() + QLatin1Char('.'));
      return false;
    }
  }

  RegistroGravacao r;
  r.NomeTabela = Tabela;
  if (atualiza) {
    // Only an update gets a condition, binding the loaded name and the form's group.
    r.Condicao = QStringLiteral(" Where  Nome=? AND Grupo =?");
    r.ValoresCondicao = {original, grupo};
  }
  r.adiciona(QStringLiteral("Grupo"), grupo);
  r.adiciona(QStringLiteral("Nome"), nome);
  r.adiciona(QStringLiteral("TelCelFax"), formulario.TelCelFax.trimmed());
  r.adiciona(QStringLiteral("TelCasa"), formulario.TelCasa.trimmed());
  r.adiciona(QStringLiteral("TelComercial"), formulario.TelComercial.trimmed());
  r.adiciona(QStringLiteral("TelFax"), formulario.TelFax.trimmed());
  r.adiciona(QStringLiteral("TelOutros"), formulario.TelOutros.trimmed());
  r.adiciona(QStringLiteral("Email"), formulario.Email.trimmed());
  r.adiciona(QStringLiteral("Endereco"), formulario.Endereco.trimmed());
  // Nota is kept as typed; the other texts are trimmed.
  r.adiciona(QStringLiteral("Nota"), formulario.Nota);
  r.adiciona(QStringLiteral("DataNasc"), *dataNasc);
  r.adiciona(QStringLiteral("Observacao"), formulario.Observacao.trimmed());
  r.adiciona(QStringLiteral("SolicitaSenha"), formulario.SolicitaSenha);
  // A failed start, a nonzero result from gravaRegistro or a failed commit returns false and
  // leaves the loaded key unchanged.
  TransacaoGuarda transacao(ctx_);
  if (!transacao.ativa() || ctx_.gravaRegistro(r) != 0 || !transacao.confirma()) return false;

  // The saved key becomes the loaded one, so a following save updates this same row.
  nomeCarregado_ = nome;
  grupoCarregado_ = grupo;
  estado_.limpa();
  return true;
}

bool CadastroContato::Excluir() {
  // Only a loaded contact can be deleted; after a confirmed delete, Novo clears the key.
  if (!temContatoCarregado()) return false;
  const bool excluiu =
      ConfirmaExclusao(ctx_, grupoCarregado_.trimmed(), nomeCarregado_.trimmed(),
                       QStringLiteral("Delete from tbCadAgenda where nome= ? AND Grupo = ?"),
                       {nomeCarregado_, grupoCarregado_}, true, &estado_);
  if (excluiu) Novo();
  return excluiu;
}

bool CadastroContato::XmlExportacaoImportacao(ZUQUtil& util, int direcao,
                                              const SolicitaLoginContato& login) {
  // Directions 1 and 2 require the login when any contact is protected; other direction values go
  // straight to XmlImpExp.
  if ((direcao == 1 || direcao == 2) && existeContatoProtegido(ctx_) && !(login && login()))
    return false;
  QString arquivo;
  return XmlImpExp(ctx_, util, direcao, {QStringLiteral(" Select * from tbCadAgenda ")},
                   {QStringLiteral(" Delete * from tbCadAgenda")}, Tabela, arquivo,
                   QStringLiteral("Contatos"));
}

std::optional<int> CadastroContato::leDataNasc(const QString& texto) {
  const QString t = texto.trimmed();
  // The masked box: "__/__/____" as shown, or only its separators as read.
  QString digitado = t;
  // Removing underscores, slashes and spaces makes "__/__/____" or "  /  /    " empty, which
  // yields 0 (no date) instead of an error.
  digitado.remove(QLatin1Char('_')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
  if (digitado.isEmpty()) return 0;
  // Day and month must have exactly two digits, so "5/3/2024" is refused here.
  static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
  const auto m = re.match(t);
  if (!m.hasMatch()) return std::nullopt;
  const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  const int dia = DiaSerial::deData(d);
  // A day number of 0 or less is refused, so a valid date can never be confused with the empty
  // value 0.
  if (dia <= 0) return std::nullopt;
  return dia;
}

QString CadastroContato::textoDataNasc(int dia) {
  const QString t = dataNascFormatada(dia);
  return t.isEmpty() ? DataVazia : t;
}

QString CadastroContato::dataNascFormatada(int dia) {
  // Zero or negative means no date and gives empty text; textoDataNasc then substitutes the mask.
  if (dia <= 0) return QString();
  const QDate d = DiaSerial::paraData(dia);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace zuq
