/*
 * Reads, saves and deletes users of systbUsuario for an operator whose level limits what he sees
 * and changes. Each query and write that takes the operator's level binds "Nivel > operator", so
 * users of his rank or above stay out of lists, loads, finder results and deletes. GravarUsuario
 * checks the form, then inside one transaction chooses update or insert by whether the selected
 * key has a row. It refuses a login name another user holds, and on insert it stores a hash of the
 * login name as the first password. ChaveNovoUsuario and non-positive keys mark entries with no
 * row and are never looked up as codes.
 */
#include "access/CadastroUsuario.h"

#include "access/SenhaUsuario.h"
#include "context/ConfirmaExclusao.h"
#include "context/ContextoSistema.h"
#include "data/AuxiliaresDados.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "util/UsuarioSistema.h"

namespace zuq {

namespace {

constexpr int NivelMaisBaixo = 10;

bool nivelOferecido(int nivel, int nivelOperador) {
  // Example: operator 3 may give levels 4..10; 3 itself or 2 is refused, and so are 0 and 11 for
  // any operator.
  return nivel > nivelOperador && nivel >= 1 && nivel <= NivelMaisBaixo;
}

QString textoDe(const Recordset& rs, const char* campo) {
  return rs.texto(QString::fromLatin1(campo));
}

// A refusal keeps the default Situacao::Recusado with only the message and no error number.
ResultadoGravacaoUsuario recusa(const QString& mensagem) {
  ResultadoGravacaoUsuario r;
  r.mensagem = mensagem;
  return r;
}

// Takes the error number and text that the data gateway kept from its last failed statement.
ResultadoGravacaoUsuario falha(BancoDados& banco) {
  ResultadoGravacaoUsuario r;
  r.situacao = ResultadoGravacaoUsuario::Situacao::Falhou;
  r.erro = qint64(banco.dados().ultimoErro());
  r.mensagem = banco.dados().ultimaMensagem();
  return r;
}

// An invalid QDate (no date) is bound as a null value rather than as a date.
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace

QList<NivelUsuario> NiveisOferecidos(const ContextoSistema& ctx, int nivelOperador) {
  QList<NivelUsuario> r;
  // Counts down from 10 while the level is above the operator's and not below 1. Example: operator
  // 7 gives 10, 9, 8; operator 0 gives all ten; operator 10 gives nothing.
  for (int n = NivelMaisBaixo; n > nivelOperador && n >= 1; --n) r.append({n, NomeNivel(ctx, n)});
  return r;
}

QString NomeNivel(const ContextoSistema& ctx, int nivel) {
  return nivel >= 1 && nivel < ctx.aNomeNivel.size() ? ctx.aNomeNivel.at(nivel)
                                                     : QString::number(nivel);
}

QList<ItemUsuario> UsuariosVisiveis(BancoDados& banco, int nivelOperador, bool* ok) {
  QList<ItemUsuario> r;
  auto rs = banco.consulta(QStringLiteral(" Select Cod_Usu,Nome,Usuario,Nivel,UsuInativo From "
                                          "systbUsuario Where Nivel > ? Order by Cod_Usu Desc"),
                           {nivelOperador});
  if (ok) *ok = rs != nullptr;
  if (!rs) return r;
  for (; !rs->Fim(); rs->MoveNext())
    r.append({qint64(rs->campo(QStringLiteral("Cod_Usu")).toDouble()), textoDe(*rs, "Usuario"),
              textoDe(*rs, "Nome"), int(rs->numero(QStringLiteral("Nivel"))),
              rs->numero(QStringLiteral("UsuInativo")) != 0});
  return r;
}

qint64 RetornaProxCodUsuario(BancoDados& banco) {
  return RetornaUltimoCod(banco, QStringLiteral("Cod_Usu"), QStringLiteral("systbusuario")) + 1;
}

std::optional<DadosUsuario> PreencherUsuario(BancoDados& banco, qint64 codigo, int nivelOperador) {
  // These keys have no row, so no query is run.
  if (codigo <= 0 || codigo == ChaveNovoUsuario) return std::nullopt;
  auto rs =
      banco.consulta(QStringLiteral("select * from systbUsuario Where Cod_Usu= ? and Nivel > ?"),
                     {codigo, nivelOperador});
  if (!rs || rs->Fim()) return std::nullopt;
  DadosUsuario u;
  u.codigo = qint64(rs->campo(QStringLiteral("Cod_Usu")).toDouble());
  u.Usuario = textoDe(*rs, "Usuario");
  u.Nome = textoDe(*rs, "Nome");
  u.Nivel = int(rs->numero(QStringLiteral("Nivel")));
  u.Sexo = int(rs->numero(QStringLiteral("Sexo")));
  const QVariant civil = rs->campo(QStringLiteral("tp_civil"));
  // A null tp_civil reads as -1 (none), and a null dtNasc leaves the date invalid.
  u.tp_civil = civil.isNull() ? -1 : civil.toInt();
  const QVariant nasc = rs->campo(QStringLiteral("dtNasc"));
  if (!nasc.isNull()) u.dtNasc = nasc.toDateTime().date();
  u.nm_rua = textoDe(*rs, "nm_rua");
  u.nr_rua = textoDe(*rs, "nr_rua");
  u.nm_complemento = textoDe(*rs, "nm_complemento");
  u.nm_bairro = textoDe(*rs, "nm_bairro");
  u.nm_cidade = textoDe(*rs, "nm_cidade");
  u.nm_estado = textoDe(*rs, "nm_estado");
  u.nr_cep = textoDe(*rs, "nr_cep");
  u.nr_tel1 = textoDe(*rs, "nr_tel1");
  u.nr_tel2 = textoDe(*rs, "nr_tel2");
  u.nr_tel3 = textoDe(*rs, "nr_tel3");
  u.nr_tel4 = textoDe(*rs, "nr_tel4");
  u.nr_fax = textoDe(*rs, "nr_fax");
  u.nm_caixa = textoDe(*rs, "nm_caixa");
  u.e_mail = textoDe(*rs, "e_mail");
  u.site = textoDe(*rs, "site");
  // Only a stored 1 counts as inactive here.
  u.UsuInativo = rs->numero(QStringLiteral("UsuInativo")) == 1;
  return u;
}

ResultadoGravacaoUsuario GravarUsuario(ContextoSistema& ctx, const DadosUsuario& dados,
                                       qint64 chave, int nivelOperador,
                                       const std::function<void()>& antesDeIncluir) {
  using Situacao = ResultadoGravacaoUsuario::Situacao;
  const QString nome = dados.Nome.trimmed();
  // The login name is compared and stored in capitals, so "zuq " and "ZUQ" are the same login.
  const QString login = dados.Usuario.trimmed().toUpper();
  if (nome.isEmpty()) return recusa(QStringLiteral("Informe o nome"));
  if (login.isEmpty()) return recusa(QStringLiteral("Informe o Usuário"));
  if (!nivelOferecido(dados.Nivel, nivelOperador))
    return recusa(QStringLiteral("Informe o nível do usuário"));

  // Every check that reads the table runs inside the transaction, and a return before confirma
  // commits nothing.
  TransacaoGuarda transacao(ctx);
  if (!transacao.ativa()) return falha(ctx);
  const bool chaveReal = chave > 0 && chave != ChaveNovoUsuario;
  // Without a real key the query binds 0, and existe below is false whatever it returns, so only a
  // real key can find a row.
  auto rs = ctx.consulta(QStringLiteral("Select Cod_usu, Nivel from systbusuario where Cod_usu= ?"),
                         {chaveReal ? chave : 0});
  if (!rs) return falha(ctx);
  const bool existe = chaveReal && !rs->Fim();
  // An existing row at the operator's rank or above (Nivel <= operator) is refused even when the
  // level chosen on the form is allowed.
  if (existe && rs->numero(QStringLiteral("Nivel")) <= nivelOperador)
    return recusa(QStringLiteral("Este usuário não pode ser alterado com o seu nível de acesso."));
  // A real key with no row is inserted under that same code; only the other keys take the next
  // free code.
  const qint64 codigo = chaveReal ? chave : RetornaProxCodUsuario(ctx);

  // One login name, one user: the login could not tell two apart.
  auto outro = ctx.consulta(
      QStringLiteral("Select Cod_Usu from systbusuario where Usuario = ? and Cod_Usu <> ?"),
      {login, codigo});
  if (!outro) return falha(ctx);
  if (!outro->Fim())
    return recusa(QStringLiteral("Já existe um usuário com o login ") + login +
                  QStringLiteral(". Escolha outro nome."));

  const QDateTime agora = ctx.relogio().agora();
  const QString quem = zuqUserName().toUpper();
  const int inativo = dados.UsuInativo ? 1 : 0;
  // Any value other than 0 is stored as 1.
  const int sexo = dados.Sexo == 0 ? 0 : 1;
  ContextoSistema::Resultado r;
  if (existe) {
    r = ctx.executa(
        QStringLiteral(
            "Update systbUsuario SET   Nivel =?, Nome = ?, Usuario = ?, Sexo = ?, tp_civil = ?, "
            "dtNasc =  ?, nm_rua = ?, nr_rua = ?, nm_complemento = ?, nm_bairro = ?, nm_cidade =  "
            "?, nm_estado = ?, nr_cep = ?, nr_tel1 =?, nr_tel2 =?, nr_tel3 =?, nr_tel4 =?, "
            "nr_fax = ?, nm_caixa =?, e_mail =?, site = ?, UsuInativo = ?, UsuarioAtualizacao = "
            "?, DataAtualizacao = ? Where  Cod_Usu= ?"),
        {dados.Nivel,
         nome,
         login,
         sexo,
         dados.tp_civil,
         dataOuNulo(dados.dtNasc),
         dados.nm_rua,
         dados.nr_rua,
         dados.nm_complemento,
         dados.nm_bairro,
         dados.nm_cidade,
         dados.nm_estado,
         dados.nr_cep,
         dados.nr_tel1,
         dados.nr_tel2,
         dados.nr_tel3,
         dados.nr_tel4,
         dados.nr_fax,
         dados.nm_caixa,
         dados.e_mail,
         dados.site,
         inativo,
         quem,
         agora,
         codigo});
  } else {
    // The first password is the login name as stored, in capitals, hashed at the cost read from
    // the settings. The hash is made before antesDeIncluir, so a failure refuses without the
    // warning.
    const auto senhaInicial =
        SenhaUsuario::gera(login, SenhaUsuario::CustoSenha::le(ctx.configuracoes()));
    if (!senhaInicial)
      return recusa(QStringLiteral("Não foi possível proteger a senha (memória insuficiente)."));
    // Called only on the insert path, after every refusal check, right before the statement runs.
    if (antesDeIncluir) antesDeIncluir();
    r = ctx.executa(
        QStringLiteral(
            "Insert INTO systbusuario (Cod_Usu,Nivel,Nome,Usuario,senha,Sexo, tp_civil,dtNasc,"
            "nm_rua,nr_rua,nm_complemento,nm_bairro, nm_cidade,nm_estado,nr_cep,nr_tel1,nr_tel2,"
            "nr_tel3,nr_tel4, nr_fax,nm_caixa,e_mail,site,UsuInativo,DataAtualizacao,"
            "UsuarioAtualizacao,DataCriacao) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
            "?,?,?,?,?)"),
        {codigo,
         dados.Nivel,
         nome,
         login,
         *senhaInicial,
         sexo,
         dados.tp_civil,
         dataOuNulo(dados.dtNasc),
         dados.nm_rua,
         dados.nr_rua,
         dados.nm_complemento,
         dados.nm_bairro,
         dados.nm_cidade,
         dados.nm_estado,
         dados.nr_cep,
         dados.nr_tel1,
         dados.nr_tel2,
         dados.nr_tel3,
         dados.nr_tel4,
         dados.nr_fax,
         dados.nm_caixa,
         dados.e_mail,
         dados.site,
         inativo,
         agora,
         quem,
         agora});
  }
  // Success needs both the statement and the commit; a failed statement returns without
  // committing.
  if (!r.ok() || !transacao.confirma()) return falha(ctx);
  ResultadoGravacaoUsuario feito;
  feito.situacao = existe ? Situacao::Alterado : Situacao::Incluido;
  feito.mensagem = (existe ? QStringLiteral("Alterado") : QStringLiteral("Incluido")) +
                   QStringLiteral(" com sucesso !");
  feito.codigo = codigo;
  return feito;
}

bool ExcluirUsuario(ContextoSistema& ctx, qint64 chave, const QString& login, int nivelOperador,
                    EstadoAlteracao* estado, const QString& titulo) {
  // An entry without a row returns false without asking.
  if (chave <= 0 || chave == ChaveNovoUsuario) return false;
  return ConfirmaExclusao(ctx, QString::number(chave), login,
                          QStringLiteral("Delete from systbusuario where Cod_usu= ? and Nivel > ?"),
                          {chave, nivelOperador}, true, estado, titulo);
}

VetorLocalizar vetorLocalizarUsuario(int nivelOperador) {
  VetorLocalizar v;
  v.Retorno = QStringLiteral("0");
  v.TextoProcura = QStringLiteral("nome");
  v.CampoCodigo = QStringLiteral("Cod_Usu");
  v.CampoDescricao = QStringLiteral("nome");
  v.Tabela = QStringLiteral("systbusuario");
  // The "?" is bound to the operator's level through ValoresCondicao, so the finder lists the same
  // users as UsuariosVisiveis.
  v.CondicaoAdicional = QStringLiteral("Nivel > ?");
  v.ValoresCondicao = {nivelOperador};
  return v;
}

QString textoAvisoNovoUsuario() {
  return QStringLiteral(
      "A SENHA DO NOVO USUÁRIO É O PRÓPRIO USUÁRIO\r\n\r\nFAVOR ALTERAR APÓS A PRIMEIRA CONEXÃO");
}

QString textoNenhumUsuarioCadastrado() { return QStringLiteral("Não há usuário cadastrado"); }

QStringList estadosCivis() {
  // Positions 0..3 are the tp_civil values.
  return {QStringLiteral("Solteiro(a)"), QStringLiteral("Casado(a)"),
          QStringLiteral("Divorciado(a)"), QStringLiteral("Viuvo(a)")};
}

}  // namespace zuq
