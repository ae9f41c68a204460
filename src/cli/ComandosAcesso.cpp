// zuq-cli commands of users and access: the levels and users a user of a
// level manages (the next user code is `proximo-codigo usuarios`, with the
// catalogues), whether a password would be accepted,
// the password change, and the menu access editor's rows and save. Passwords
// come only from standard input, one per line, exactly as typed.
#include "access/AlteracaoSenha.h"
#include "access/CadastroAcessoMenu.h"
#include "access/CadastroUsuario.h"
#include "access/Login.h"
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"

#include <algorithm>

namespace zuq::cli {

namespace {

// A level given by its name or its number 1..10.
std::optional<int> leNivel(const ContextoSistema& ctx, const QString& texto) {
  // The text is tried as a number first, so "3" is level 3 and is never looked up as a name.
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  // A number outside 1..10 is refused outright and never falls through to the name lookup: "0" and
  // "11" both give nullopt.
  if (ok) return n >= 1 && n <= 10 ? std::optional<int>(n) : std::nullopt;
  // Anything that is not a number is looked up as a level name, trimmed, through the database
  // context; this is why every caller parses the level inside comContexto.
  return NivelDoNome(ctx, texto.trimmed());
}

int nivelInvalido(ContextoCli& cli, const QString& texto) {
  return recusa(cli, QStringLiteral("Nível de acesso inválido: ") + texto);
}

// Only S or N count, in any case and with surrounding spaces: " s " gives true, while "sim" or ""
// give nullopt.
std::optional<bool> leSimNao(const QString& texto) {
  const QString t = texto.trimmed().toUpper();
  if (t == QLatin1String("S")) return true;
  if (t == QLatin1String("N")) return false;
  return std::nullopt;
}

// One line of standard input without its line ending; nullopt at the end.
std::optional<QString> leLinha(ContextoCli& cli) {
  QString linha;
  // A false return means the input has ended, so the caller can tell an absent line from an empty
  // one.
  if (!cli.entrada.readLineInto(&linha)) return std::nullopt;
  // Drops a trailing carriage return left by CRLF input, so the password is taken exactly as
  // typed, without that extra character.
  if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
  return linha;
}

// The fields go in the same order as CabecalhoMenu. menuAcesso and gravarMenuAcesso print both, so
// a change to one needs the same change to the other.
void escreveLinhaMenu(SaidaTabela& t, const LinhaAcessoMenu& l) {
  t.linha({l.NomeMenu, l.Descricao, l.Nivel, l.MenuPai, textoSimNao(l.SolicitaSenha),
           textoSimNao(l.Ativo)});
}

const QStringList CabecalhoMenu = {QStringLiteral("NomeMenu"),      QStringLiteral("Descricao"),
                                   QStringLiteral("Nivel"),         QStringLiteral("MenuPai"),
                                   QStringLiteral("SolicitaSenha"), QStringLiteral("Ativo")};

int niveis(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto nivel = leNivel(ctx, args.at(0));
    if (!nivel) return nivelInvalido(cli, args.at(0));
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Nivel"), QStringLiteral("Nome")});
    for (const NivelUsuario& n : NiveisOferecidos(ctx, *nivel))
      t.linha({QString::number(n.nivel), n.nome});
    return 0;
  });
}

int usuarios(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto nivel = leNivel(ctx, args.at(0));
    if (!nivel) return nivelInvalido(cli, args.at(0));
    bool ok = true;
    // When ok comes back false the command exits with status 1 and prints no table at all.
    const QList<ItemUsuario> lista = UsuariosVisiveis(ctx, *nivel, &ok);
    if (!ok) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Codigo"), QStringLiteral("Usuario"), QStringLiteral("Nome"),
                 QStringLiteral("Nivel"), QStringLiteral("NomeNivel"), QStringLiteral("Inativo")});
    for (const ItemUsuario& u : lista)
      t.linha({QString::number(u.codigo), u.usuario, u.nome, QString::number(u.nivel),
               NomeNivel(ctx, u.nivel), textoSimNao(u.inativo)});
    return 0;
  });
}

int senhaConfere(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  // The password is read before the context is opened. With no line on the input it is checked as
  // an empty password rather than reported as wrong usage.
  const QString senha = leLinha(cli).value_or(QString());
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto u = ConfereSenha(ctx, args.at(0), senha);
    if (!u) return recusa(cli, QStringLiteral("Senha não é válida !!"));
    SaidaTabela t(cli.saida);
    t.cabecalho({QStringLiteral("Codigo"), QStringLiteral("Usuario"), QStringLiteral("Nome"),
                 QStringLiteral("Nivel")});
    t.linha({QString::number(u->codigo), u->usuario, u->nome, QString::number(u->nivel)});
    return 0;
  });
}

int alterarSenha(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1) return usoErrado(cli);
  // All three lines are read before the database is touched, so a short input is caught as wrong
  // usage without opening the context.
  const auto atual = leLinha(cli);
  const auto nova = leLinha(cli);
  const auto confirma = leLinha(cli);
  if (!atual || !nova || !confirma) {
    cli.erro << "Informe na entrada padrão três linhas: a senha atual, a nova e a confirmação.\n";
    return usoErrado(cli);
  }
  return comContexto(cli, [&](ContextoSistema& ctx) {
    // The user is the one the login name and the current password let in.
    const auto u = ConfereSenha(ctx, args.at(0), *atual);
    const ResultadoAlteracaoSenha r =
        AlteraSenha(ctx, u ? u->codigo : 0, u ? u->nome : QString(), *atual, *nova, *confirma);
    // If nothing was written, a nonzero r.erro gives status 1 with nothing added here. Otherwise
    // the refusal text is shown.
    if (!r.gravou) return r.erro != 0 ? 1 : recusa(cli, r.recusa);
    if (!r.aviso.isEmpty())
      cli.erro << QString(r.aviso).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << '\n';
    cli.saida << r.sucesso << '\n';
    return 0;
  });
}

int menuAcesso(const QStringList& args, ContextoCli& cli) {
  if (!args.isEmpty()) return usoErrado(cli);
  return comContexto(cli, [&](ContextoSistema& ctx) {
    bool ok = true;
    const QList<LinhaAcessoMenu> linhas = CarregaAcessoMenu(ctx, &ok);
    if (!ok) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho(CabecalhoMenu);
    for (const LinhaAcessoMenu& l : linhas) escreveLinhaMenu(t, l);
    return 0;
  });
}

int gravarMenuAcesso(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 6) return usoErrado(cli);
  // Both S/N arguments are checked before the context is opened. The message names the first bad
  // one, the password flag before the active flag.
  const auto senha = leSimNao(args.at(4));
  const auto ativo = leSimNao(args.at(5));
  if (!senha || !ativo)
    return recusa(cli, QStringLiteral("Use S ou N para pedir senha e para ativo: ") +
                           (!senha ? args.at(4) : args.at(5)));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    const auto nivel = leNivel(ctx, args.at(2));
    if (!nivel) return nivelInvalido(cli, args.at(2));
    bool ok = true;
    // The whole list is loaded, one entry is changed in place, and the whole list is handed to
    // GravaAcessoMenu, which applies the editor's checks.
    QList<LinhaAcessoMenu> linhas = CarregaAcessoMenu(ctx, &ok);
    if (!ok) return 1;
    const QString nome = args.at(0).trimmed();
    // Only the argument is trimmed, and the match against NomeMenu is exact and case-sensitive.
    auto it = std::find_if(linhas.begin(), linhas.end(),
                           [&](const LinhaAcessoMenu& l) { return l.NomeMenu == nome; });
    if (it == linhas.end())
      return recusa(cli, QStringLiteral("Entrada de menu não encontrada: ") + nome);
    it->Descricao = args.at(1).trimmed();
    // The level is stored by its name: level 3, for example, takes element 2 of NomesNiveisAcesso.
    it->Nivel = NomesNiveisAcesso(ctx).at(*nivel - 1);
    it->MenuPai = args.at(3).trimmed();
    it->SolicitaSenha = *senha;
    it->Ativo = *ativo;
    // The row is copied before the save, and that copy is what gets printed on success.
    const LinhaAcessoMenu linha = *it;
    const ResultadoAcessoMenu r = GravaAcessoMenu(ctx, linhas);
    // A refusal text takes precedence and is shown to the user. A save that failed without one
    // exits with status 1.
    if (!r.recusa.isEmpty()) return recusa(cli, r.recusa);
    if (!r.gravou) return 1;
    SaidaTabela t(cli.saida);
    t.cabecalho(CabecalhoMenu);
    escreveLinhaMenu(t, linha);
    return 0;
  });
}

}  // namespace

QList<DefinicaoComando> comandosAcesso() {
  // Each entry gives the name, the usage arguments, the help line and the function to run. The
  // help lists them in this order.
  return {
      {QStringLiteral("niveis"), QStringLiteral("NIVEL"),
       QStringLiteral("Lista os níveis que um usuário desse nível (nome ou 1..10) pode dar, do "
                      "mais baixo (Todos) ao logo abaixo do seu."),
       niveis},
      {QStringLiteral("usuarios"), QStringLiteral("NIVEL"),
       QStringLiteral("Lista os usuários que um usuário desse nível vê no cadastro (os de nível "
                      "abaixo do seu), na ordem da lista."),
       usuarios},
      {QStringLiteral("senha-confere"), QStringLiteral("USUARIO"),
       QStringLiteral("Lê uma senha da entrada padrão e diz se o login a aceitaria (usuário "
                      "inativo não entra); não altera nada."),
       senhaConfere},
      {QStringLiteral("alterar-senha"), QStringLiteral("USUARIO"),
       QStringLiteral("Lê da entrada padrão a senha atual, a nova e a confirmação (uma por "
                      "linha) e troca a senha do usuário."),
       alterarSenha},
      {QStringLiteral("menu-acesso"), QString(),
       QStringLiteral("Lista as entradas do menu como o editor de acesso as mostra (nível pelo "
                      "nome)."),
       menuAcesso},
      {QStringLiteral("gravar-menu-acesso"), QStringLiteral("NOME DESCRICAO NIVEL PAI S/N S/N"),
       QStringLiteral("Altera uma entrada do menu (NIVEL pelo nome ou 1..10; PAI \"\" no topo; "
                      "pede senha; ativa) com as verificações do editor e mostra a linha "
                      "gravada."),
       gravarMenuAcesso},
  };
}

}  // namespace zuq::cli
