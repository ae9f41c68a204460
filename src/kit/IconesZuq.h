#pragma once
// The small pictures of the main window, drawn here: the menu node images
// ("senha", "edit", "exp", "end") and the title and status strip images
// ("rol", "rolcima", "ajuda", "aniversario", "despesa", "atualiza"), and the
// toolbar keys ("novo", "salvar", "excluir", "localizar", "refaz", "sair",
// "exporta", "importa", "adicdespesas", "alterar"; the delimited files'
// "exportar", "importar"), the user of the user registry's combo ("usuario")
// and the contact of the book's list ("contato").
#include <QIcon>
#include <QPixmap>

namespace zuq::IconesZuq {

QIcon iconeMenu(const QString& chave);
QIcon iconeBarra(const QString& chave);
// `lado` in device-independent pixels; drawn sharp on high-density screens.
QPixmap imagem(const QString& chave, int lado, qreal densidade = 2.0);

}  // namespace zuq::IconesZuq
