/*
 * Holds the run's shared context on top of the BancoDados base. It owns the settings store and the
 * single-copy lock, fills the level names, and keeps per-user values in a settings subgroup named
 * after the operating-system user. resetaUsuario returns the login fields to the logged-out
 * values.
 */
#include "context/ContextoSistema.h"

#include "util/NomePrograma.h"
#include "util/UsuarioSistema.h"

#include <QLockFile>

namespace zuq {

namespace {

QString grupoDoUsuario() {
  QString u = zuqUserName();
  u.replace(QLatin1Char('/'), QLatin1Char('_'));
  u.replace(QLatin1Char('\\'), QLatin1Char('_'));
  return u;
}

}  // namespace

ContextoSistema::ContextoSistema(Servicos servicos, std::unique_ptr<QSettings> configuracoes)
    : BancoDados(servicos), configuracoes_(std::move(configuracoes)) {
  // Every settings accessor dereferences configuracoes_ without a null check.
  Q_ASSERT(configuracoes_);
  // Index 0 is blank so that a level from 1 to 10 indexes its own name directly.
  aNomeNivel = {QString(),
                QStringLiteral("Administrador"),
                QStringLiteral("Presidente"),
                QStringLiteral("Diretor"),
                QStringLiteral("Gerente"),
                QStringLiteral("Usuário Nível 5"),
                QStringLiteral("Usuário Nível 4"),
                QStringLiteral("Usuário Nível 3"),
                QStringLiteral("Usuário Nível 2"),
                QStringLiteral("Usuário Nível 1"),
                QStringLiteral("Todos")};
}

ContextoSistema::~ContextoSistema() = default;

std::unique_ptr<QSettings> ContextoSistema::criaConfiguracoes(const QString& arquivoIni) {
  // An empty file name falls back to the native per-user store, keyed by the program's
  // organization and title.
  if (!arquivoIni.isEmpty()) return std::make_unique<QSettings>(arquivoIni, QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     organizacaoPrograma(), tituloPrograma());
}

void ContextoSistema::resetaUsuario() {
  iCodUsuario = 0;
  sNomeUsuario.clear();
  iNivelUsuario = 999;
  sLoginUsuario = QStringLiteral("0");
  sCarimboLogon.clear();
}

QString ContextoSistema::valorDoUsuario(const QString& nome) const {
  return configuracoes_->value(grupoDoUsuario() + QLatin1Char('/') + nome).toString();
}

void ContextoSistema::gravaValorDoUsuario(const QString& nome, const QString& valor) {
  configuracoes_->setValue(grupoDoUsuario() + QLatin1Char('/') + nome, valor);
  // Syncing at once puts each value on disk as soon as it is saved.
  configuracoes_->sync();
}

// Keeping the lock here holds it for as long as the context lives; replacing it releases the
// previous lock.
void ContextoSistema::defineTrava(std::unique_ptr<QLockFile> trava) { trava_ = std::move(trava); }

}  // namespace zuq
